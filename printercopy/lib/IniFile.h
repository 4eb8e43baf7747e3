// The copy utility's INI file: UTF-16LE text read as raw 2-byte units,
// sections and keys compared exactly, every lookup reading the file anew.
// Loaded values are kept in a table in load order.
#pragma once

#include <QString>
#include <vector>

struct IniEntry {
  QString Section;
  QString Key;
  QString Value;
};

class IniTable {
 public:
  static constexpr int kMaxCopies = 40;

  // The INI file in the program folder: "QTXCOPY.INI" matched ignoring
  // letter case; the exact name when nothing matches.
  static QString IniPath(const QString& programDir);

  // Reads one value from the file: code 1 when the file is missing, 6 for
  // a line without "=" in the wanted section, 7 when memory ran out, else
  // 0 with the value (empty when the key is not there).
  static int GetIniString(const QString& file, const QString& section, const QString& key, QString* value);

  // Loads the utility's keys; the first non-zero code is the result.
  int ReadIniFile(const QString& programDir);
  // Loads one key into the table: a parser code, 6 for a missing or empty
  // value, else 0.
  int LoadIniValue(const QString& section, const QString& key);
  // The first loaded value of the section and key, or nullptr.
  const QString* FindIniValue(const QString& section, const QString& key) const;
  // Empties a loaded value (it then counts as not loaded).
  void ClearValue(const QString& section, const QString& key);

  // "Count" as the C library's integer conversion reads it (0 when not
  // loaded), and at most 40.
  int CopyCount() const;
  const std::vector<IniEntry>& Entries() const { return entries_; }

 private:
  QString path_;
  std::vector<IniEntry> entries_;
};

// The C library's integer conversion: leading blanks, a sign, digits;
// anything else ends the number; no digits give 0.
int IniTextToInt(const QString& text);
