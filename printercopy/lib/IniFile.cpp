/*
 * Reads the utility's INI file one key at a time and keeps the loaded values in a table. Each
 * GetIniString reads the whole file anew, turns its bytes into 16-bit units, splits it into lines
 * and walks them with ParseLine, which tracks whether the current section is the wanted one.
 * ReadIniFile loads the optional "AppInfo" keys without checking them, then "MODEL_NAME", "Count"
 * and "Name1" up to "Name<Count>", stopping at the first failing key. FindIniValue and CopyCount
 * answer from the table only, never from the file.
 */
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>
#include <new>

#include "CopyErrorCode.h"

namespace {

const QString kIniName = QStringLiteral("QTXCOPY.INI");

const char* const kOptionalAppKeys[] = {
    "APP_TITLE",      "APP_GUIDE",         "APP_OK_BTN",          "APP_CANCEL_BTN",
    "MESS_FIN_COPY",  "ERR_NOT_ADMIN",     "ERR_NO_PRINTER",      "ERR_FAIL_PRINTER_COPY",
    "ERR_PRINTER_ALREADY_EXIST", "ERR_NOT_ADD_PRINTER", "ERR_NOT_SPECIFIED_USBPORT", "ERR_INVALID_SHARE_NAME"};

// Only ASCII letters are folded, so "qtxcopy.ini" matches; other characters must be equal.
bool AsciiEqualIgnoringCase(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    char16_t x = a[i].unicode();
    char16_t y = b[i].unicode();
    // 32 is the distance from a lower-case ASCII letter to its capital.
    if (x >= 'a' && x <= 'z') x = static_cast<char16_t>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// The file's text as 2-byte little-endian units; a lone last byte is dropped.
QString ReadUtf16Units(QFile& file) {
  const QByteArray bytes = file.readAll();
  QString text;
  // Five bytes give two units; the fifth byte is dropped.
  text.resize(bytes.size() / 2);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const auto low = static_cast<unsigned char>(bytes[2 * i]);
    const auto high = static_cast<unsigned char>(bytes[2 * i + 1]);
    // Example: the bytes 0x41 0x00 give 'A'.
    text[i] = QChar(static_cast<char16_t>(low | (high << 8)));
  }
  return text;
}

enum class LineResult { kGoOn, kFound, kBadForm };

// One line of the file (CR and LF removed) against the wanted section and key.
LineResult ParseLine(const QString& line, const QString& section, const QString& key, bool* inSection,
                     QString* value) {
  // Only the first character marks a comment; a line with leading blanks is read as it is.
  if (line.isEmpty() || line[0] == u';') return LineResult::kGoOn;
  if (line[0] == u'[') {
    // The section name is everything after '[' with every ']' removed: "[App]Info]" reads as
    // "AppInfo".
    QString name = line.mid(1);
    name.remove(u']');
    *inSection = name == section;
    return LineResult::kGoOn;
  }
  // Lines outside the wanted section are never checked, so a line without "=" elsewhere is no
  // error.
  if (!*inSection) return LineResult::kGoOn;
  const qsizetype equals = line.indexOf(u'=');
  if (equals < 0) return LineResult::kBadForm;
  // The key is compared without trimming: in "Count = 3" the key is "Count " and does not match
  // "Count".
  if (line.left(equals) != key) return LineResult::kGoOn;
  *value = line.mid(equals + 1);
  return LineResult::kFound;
}

int ParseText(const QString& text, const QString& section, const QString& key, QString* value) {
  bool inSection = false;
  qsizetype start = 0;
  while (start < text.size()) {
    // Lines end at LF; every CR in the line is removed, not only a trailing one.
    qsizetype end = text.indexOf(u'\n', start);
    if (end < 0) end = text.size();
    QString line = text.mid(start, end - start);
    line.remove(u'\r');
    start = end + 1;
    switch (ParseLine(line, section, key, &inSection, value)) {
      case LineResult::kBadForm:
        return CopyErrorCode::kBadIniForm;
      case LineResult::kFound:
        return CopyErrorCode::kSuccess;
      case LineResult::kGoOn:
        break;
    }
  }
  // A key that is not there gives success with the value GetIniString already emptied.
  return CopyErrorCode::kSuccess;
}

}  // namespace

QString IniTable::IniPath(const QString& programDir) {
  const QDir dir(programDir);
  // The exact name is tried first; otherwise the folder's files are checked in name order and the
  // first match wins.
  if (QFileInfo::exists(dir.filePath(kIniName))) return dir.filePath(kIniName);
  const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& name : names) {
    if (AsciiEqualIgnoringCase(name, kIniName)) return dir.filePath(name);
  }
  // The exact name is answered even when no such file exists; the callers' file checks then give
  // code 1.
  return dir.filePath(kIniName);
}

int IniTable::GetIniString(const QString& file, const QString& section, const QString& key, QString* value) {
  value->clear();
  if (!QFileInfo(file).isFile()) return CopyErrorCode::kNoIniFile;
  QFile in(file);
  // A file that exists but cannot be opened gives success with an empty value, which LoadIniValue
  // then turns into 6.
  if (!in.open(QIODevice::ReadOnly)) return CopyErrorCode::kSuccess;
  try {
    const QString text = ReadUtf16Units(in);
    const int code = ParseText(text, section, key, value);
    if (code != CopyErrorCode::kSuccess) value->clear();
    return code;
  } catch (const std::bad_alloc&) {
    value->clear();
    return CopyErrorCode::kOutOfMemory;
  }
}

int IniTable::LoadIniValue(const QString& section, const QString& key) {
  QString value;
  const int code = GetIniString(path_, section, key, &value);
  if (code != CopyErrorCode::kSuccess) return code;
  if (value.isEmpty()) return CopyErrorCode::kBadIniForm;
  // A key loaded twice is appended twice; FindIniValue answers the first entry.
  entries_.push_back(IniEntry{section, key, value});
  return CopyErrorCode::kSuccess;
}

int IniTable::ReadIniFile(const QString& programDir) {
  path_ = IniPath(programDir);
  entries_.clear();
  if (!QFileInfo(path_).isFile()) return CopyErrorCode::kNoIniFile;
  const QString appInfo = QStringLiteral("AppInfo");
  // The results are ignored: a missing optional key is just absent from the table.
  for (const char* key : kOptionalAppKeys) LoadIniValue(appInfo, QString::fromLatin1(key));
  int code = LoadIniValue(appInfo, QStringLiteral("MODEL_NAME"));
  const QString copyInfo = QStringLiteral("CopyInfo");
  bool countLoaded = false;
  // "Count" is loaded only after "MODEL_NAME" loaded.
  if (code == CopyErrorCode::kSuccess) {
    code = LoadIniValue(copyInfo, QStringLiteral("Count"));
    countLoaded = code == CopyErrorCode::kSuccess;
  }
  // The count comes from the table, so a count that was not loaded is 0 and no names are loaded.
  const QString* countText = FindIniValue(copyInfo, QStringLiteral("Count"));
  const int count = countText ? IniTextToInt(*countText) : 0;
  // Example: "Count=41" gives 6; a loaded "Count=abc" reads as 0 and also gives 6 below.
  if (count > kMaxCopies) return CopyErrorCode::kBadIniForm;
  if (countLoaded && count < 1) return CopyErrorCode::kBadIniForm;
  // With "Count=5" and no "Name3", Name1 and Name2 are loaded and the result is 6.
  for (int k = 1; k <= count && code == CopyErrorCode::kSuccess; ++k) {
    code = LoadIniValue(copyInfo, QStringLiteral("Name%1").arg(k));
  }
  return code;
}

const QString* IniTable::FindIniValue(const QString& section, const QString& key) const {
  for (const IniEntry& entry : entries_) {
    if (entry.Section == section && entry.Key == key) return &entry.Value;
  }
  return nullptr;
}

void IniTable::ClearValue(const QString& section, const QString& key) {
  for (IniEntry& entry : entries_) {
    if (entry.Section == section && entry.Key == key) entry.Value.clear();
  }
}

// Only the upper bound is applied; a loaded count below 1 is answered as read.
int IniTable::CopyCount() const {
  const QString* text = FindIniValue(QStringLiteral("CopyInfo"), QStringLiteral("Count"));
  if (!text) return 0;
  const int count = IniTextToInt(*text);
  return count > kMaxCopies ? kMaxCopies : count;
}

int IniTextToInt(const QString& text) {
  qsizetype i = 0;
  // The blanks are the space and the units 9 to 13, as the C library's isspace counts them in the
  // C locale.
  auto isBlank = [](QChar c) { return c == u' ' || (c.unicode() >= 9 && c.unicode() <= 13); };
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  // A sign with no digits after it gives 0.
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  long long number = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    number = number * 10 + (text[i].unicode() - u'0');
    // Capping at one above the int maximum keeps long digit runs from overflowing and lets
    // "-2147483648" negate to exactly the int minimum; "99999999999" gives the maximum and
    // "-99999999999" the minimum.
    if (number > std::numeric_limits<int>::max()) number = std::numeric_limits<int>::max() + 1LL;
  }
  if (negative) number = -number;
  if (number > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (number < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(number);
}
