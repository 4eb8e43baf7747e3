#include "platform/codepage/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <string>

namespace {

// The Windows code pages of the text scripts, 1250 to 1258.
constexpr int kFirstCodePage = 1250;
constexpr int kLastCodePage = 1258;

int KnownCodePage(int codePage) {
  return codePage >= kFirstCodePage && codePage <= kLastCodePage ? codePage : 1252;
}

// The 128 upper characters of a code page as UTF-8, built once through iconv.
const std::array<std::string, 128>& UpperHalf(int codePage) {
  constexpr size_t kPages = kLastCodePage - kFirstCodePage + 1;
  static std::array<std::string, 128> tables[kPages];
  static std::once_flag once[kPages];
  codePage = KnownCodePage(codePage);
  const auto slot = static_cast<size_t>(codePage - kFirstCodePage);
  std::call_once(once[slot], [&] {
    const std::string name = "CP" + std::to_string(codePage);
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert the code page");
    for (int i = 0; i < 128; ++i) {
      char in = static_cast<char>(0x80 + i);
      char out[8] = {};
      char* inPtr = &in;
      char* outPtr = out;
      size_t inLeft = 1;
      size_t outLeft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      // The Hebrew and Vietnamese converters hold a letter back for a
      // combining mark that may follow; the second call hands it out.
      if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
          iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1) || outPtr == out) {
        // Undefined byte: the C1 control of the same value.
        out[0] = static_cast<char>(0xC2);
        out[1] = static_cast<char>(0x80 + i);
        outPtr = out + 2;
      }
      tables[slot][static_cast<size_t>(i)] = std::string(out, static_cast<size_t>(outPtr - out));
    }
    iconv_close(cd);
  });
  return tables[slot];
}

// Decodes one UTF-8 sequence starting at i; advances i. Invalid bytes come back as themselves.
std::string NextUtf8(std::string_view s, size_t& i) {
  const unsigned char lead = static_cast<unsigned char>(s[i]);
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
  if (i + length > s.size()) length = 1;
  std::string seq(s.substr(i, length));
  i += length;
  return seq;
}

}  // namespace

int CodePageOfLanguage(int language) {
  if (language == 6) return 1251;
  if (language == 7 || language == 8) return 1250;
  return 1252;
}

int CodePageOfCharset(int charset) {
  switch (charset) {
    case 238: return 1250;
    case 204: return 1251;
    case 161: return 1253;
    case 162: return 1254;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 163: return 1258;
    default: return 1252;
  }
}

std::string DecodeCodePage(std::string_view bytes, int codePage) {
  const auto& upper = UpperHalf(codePage);
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else {
      out += upper[b - 0x80];
    }
  }
  return out;
}

std::string EncodeCodePage(std::string_view utf8, int codePage) {
  const auto& upper = UpperHalf(codePage);
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const std::string seq = NextUtf8(utf8, i);
    if (seq.size() == 1 && static_cast<unsigned char>(seq[0]) < 0x80) {
      out += seq;
      continue;
    }
    char mapped = '?';
    for (size_t k = 0; k < upper.size(); ++k) {
      if (upper[k] == seq) {
        mapped = static_cast<char>(0x80 + k);
        break;
      }
    }
    out.push_back(mapped);
  }
  return out;
}

// Bytes below 0x80 are the same characters in every code page, so a text of
// them alone (plate numbers, most captions) needs no decoding.
QString ToQString(std::string_view bytes, int codePage) {
  const bool ascii =
      std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  const std::string utf8 = DecodeCodePage(bytes, codePage);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQString(const QString& text, int codePage) { return EncodeCodePage(text.toStdString(), codePage); }
