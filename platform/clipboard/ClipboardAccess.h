// The clipboard as the document core uses it: blocks of bytes under
// registered formats. The program installs the system clipboard; tests and
// runs without a window system use the in-memory one.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class TClipboard {
 public:
  virtual ~TClipboard() = default;
  // Empties the clipboard.
  virtual void Clear() = 0;
  virtual bool HasFormat(uint32_t format) const = 0;
  // Places data under format beside what the clipboard already holds.
  virtual void SetData(uint32_t format, const std::string& data) = 0;
  // The data under format, or none.
  virtual std::optional<std::string> GetData(uint32_t format) const = 0;
};

class TMemoryClipboard : public TClipboard {
 public:
  void Clear() override { data_.clear(); }
  bool HasFormat(uint32_t format) const override { return data_.count(format) != 0; }
  void SetData(uint32_t format, const std::string& data) override { data_[format] = data; }
  std::optional<std::string> GetData(uint32_t format) const override;

 private:
  std::map<uint32_t, std::string> data_;
};

// The clipboard in use: an in-memory one until the program installs another
// (none restores the in-memory one). The caller keeps the object alive.
TClipboard& ProgramClipboard();
void SetProgramClipboard(TClipboard* clipboard);
