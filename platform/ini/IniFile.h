// Settings files in the Windows profile format: "[Section]" lines and
// "Key=Value" lines.
//
// Sections and keys are found ignoring ASCII case; the first of two equal
// sections or keys wins. Values come back as written (backslashes are plain
// characters), without the blanks around them and without one pair of
// enclosing quotes. Writing keeps every other line, the order of keys and the
// spelling of names, and writes the file at once through a temporary file
// (CR LF line ends), so a failure never leaves half a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Whether each write puts the file on disk at once, or only UpdateFile does.
enum class TIniWrites { Immediate, Held };

class TIniFile {
 public:
  // Reads fileName when it exists; a missing or unreadable file reads as
  // empty, but an unreadable one is never written (see UpdateFile). An
  // empty name makes a content that only lives in memory (with held
  // writes).
  explicit TIniFile(std::filesystem::path fileName, TIniWrites writes = TIniWrites::Immediate);

  const std::filesystem::path& FileName() const { return fileName_; }

  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  // A value that is not a whole number in the 32-bit range (decimal, or
  // hexadecimal after "$" or "0x") gives def.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
  // ReadInteger with def as 0 or 1; any value but 0 is true.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;

  // Each write puts the file on disk at once (unless writes are held); a
  // failure raises std::runtime_error and leaves the file as it was. A line break in a
  // name or value is written as a blank, so no write can add other lines.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);  // "1" or "0"

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  // Section names, then the keys of a section, as spelled in the file.
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(std::string_view section) const;
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(std::string_view section) const;

  // Remove every section of that name with its keys, or one key.
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);

  // Writes the content as it stands. When the file was there but could not
  // be read, raises std::runtime_error naming it and the reason, and writes
  // nothing: the keys this content never saw would be lost.
  void UpdateFile();

 private:
  struct Line {
    std::string raw;    // as read, or as made by a write
    bool isKey = false;
    std::string key;    // trimmed, as spelled
    std::string value;  // trimmed, quotes removed
  };
  struct Section {
    std::string name;
    std::string header;
    std::vector<Line> lines;
  };

  void Parse(std::string_view content);
  void WriteThrough();
  std::string Serialize() const;
  const Section* FindSection(std::string_view name) const;
  Section* FindSection(std::string_view name);
  static const Line* FindKey(const Section& section, std::string_view key);

  std::filesystem::path fileName_;
  TIniWrites writes_;
  int readError_ = 0;  // why the file that is there could not be read
  std::vector<Line> preamble_;  // lines before the first section
  std::vector<Section> sections_;
};
