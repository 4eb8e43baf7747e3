/*
 * Builds a one-sheet BIFF8 stream and wraps it as the "Workbook" stream of a compound file.
 * BuildWorkbook checks the limits, then builds the sheet first so that TSstWriter has collected
 * every text cell. It then builds the globals, which hold the shared strings and a sheet entry
 * with the sheet's byte offset. The globals come first in the stream, so their length is measured
 * with offset 0 and they are rebuilt with the real offset. Each record is a type, a 16-bit length
 * and its data, all little-endian.
 */
#include "platform/xls/Biff8Writer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

#include "platform/paths/AtomicFile.h"
#include "platform/xls/CompoundFile.h"

namespace {

// The most data one record carries; longer shared-string data goes on in CONTINUE records.
constexpr size_t kMaxRecordData = 8224;
// Globals writes 15 style XFs at indices 0 to 14 and then the one cell XF, so the cell XF is index
// 15.
constexpr uint16_t kCellXf = 15;

enum : uint16_t {
  rtBof = 0x0809,
  rtEof = 0x000A,
  rtCodePage = 0x0042,
  rtWindow1 = 0x003D,
  rtFont = 0x0031,
  rtXf = 0x00E0,
  rtStyle = 0x0293,
  rtBoundSheet = 0x0085,
  rtSst = 0x00FC,
  rtContinue = 0x003C,
  rtDimensions = 0x0200,
  rtWindow2 = 0x023E,
  rtLabelSst = 0x00FD,
  rtNumber = 0x0203,
};

void Add16(std::string& out, uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void Add32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void AddRecord(std::string& out, uint16_t type, const std::string& data) {
  Add16(out, type);
  Add16(out, static_cast<uint16_t>(data.size()));
  out += data;
}

std::string Bof(uint16_t kind) {
  std::string data;
  Add16(data, 0x0600);
  Add16(data, kind);
  Add16(data, 0x0DBB);
  Add16(data, 0x07CC);
  Add32(data, 0);
  Add32(data, 0x06);
  return data;
}

std::string Font() {
  std::string data;
  for (uint16_t value : {200, 0, 0x7FFF, 400, 0}) Add16(data, value);
  data += std::string(4, '\0');  // underline, family, character set, reserved
  const std::string name = "Arial";
  data += static_cast<char>(name.size());
  data += '\0';  // 8-bit characters
  data += name;
  return data;
}

std::string Xf(bool style) {
  std::string data;
  Add16(data, 0);  // font
  Add16(data, 0);  // number format "General"
  Add16(data, style ? 0xFFF5 : 0x0001);
  data += static_cast<char>(0x20);  // bottom aligned
  data += '\0';
  data += '\0';
  data += static_cast<char>(style ? 0xF4 : 0x00);
  data += std::string(8, '\0');
  Add16(data, 0x20C0);
  return data;
}

std::string Globals(const std::string& sst, uint32_t sheetOffset) {
  std::string out;
  AddRecord(out, rtBof, Bof(0x0005));
  std::string codePage;
  Add16(codePage, 1200);
  AddRecord(out, rtCodePage, codePage);
  std::string window;
  for (uint16_t value : {0, 0, 0x3000, 0x2000, 0x0038, 0, 0, 1, 0x0258}) Add16(window, value);
  AddRecord(out, rtWindow1, window);
  for (int i = 0; i < 4; ++i) AddRecord(out, rtFont, Font());
  for (int i = 0; i < 15; ++i) AddRecord(out, rtXf, Xf(true));
  AddRecord(out, rtXf, Xf(false));
  std::string style;
  Add16(style, 0x8000);
  style += '\0';
  style += static_cast<char>(0xFF);
  AddRecord(out, rtStyle, style);
  std::string sheet;
  // The sheet follows the globals directly, so this is the byte position of the sheet's BOF in the
  // stream.
  Add32(sheet, sheetOffset);
  Add16(sheet, 0);
  sheet += static_cast<char>(6);
  sheet += '\0';
  sheet += "Sheet1";
  AddRecord(out, rtBoundSheet, sheet);
  // The shared-string records come already framed, so they are appended as they are.
  out += sst;
  AddRecord(out, rtEof, {});
  return out;
}

// The shared strings: SST, continued in CONTINUE records at the record
// limit. A string's length and flags never split; its characters may, and
// the continuation repeats the flags byte.
class TSstWriter {
 public:
  // Each call counts one use in total_, and equal texts share the first one's index. For example,
  // "a", "b", "a" gives 0, 1, 0 with total 3 and 2 unique strings.
  uint32_t Index(const std::u16string& text) {
    ++total_;
    const auto [it, added] = indexes_.emplace(text, static_cast<uint32_t>(strings_.size()));
    // Map nodes do not move on insertion, so the key pointers stay valid, and strings_ keeps
    // first-seen order, which matches the indexes.
    if (added) strings_.push_back(&it->first);
    return it->second;
  }

  std::string Records() const {
    std::string out;
    std::string record;
    Add32(record, total_);
    Add32(record, static_cast<uint32_t>(strings_.size()));
    uint16_t type = rtSst;
    const auto flush = [&] {
      AddRecord(out, type, record);
      record.clear();
      type = rtContinue;
    };
    for (const std::u16string* text : strings_) {
      // The 2-byte length, the flags byte and the first 2-byte character must fit together, or a
      // CONTINUE starts, so a string's header is never split.
      if (record.size() + 3 + 2 > kMaxRecordData) flush();
      Add16(record, static_cast<uint16_t>(text->size()));
      // Every string is written with this one flags byte and two bytes per character.
      record += '\x01';
      for (size_t i = 0; i < text->size(); ++i) {
        // For example, with 8223 bytes held the next character does not fit, so the record is
        // flushed and the continuation opens with the flags byte again.
        if (record.size() + 2 > kMaxRecordData) {
          flush();
          record += '\x01';
        }
        Add16(record, static_cast<uint16_t>((*text)[i]));
      }
    }
    // The last flush writes the final record; with no strings, the SST holds only its two counts.
    flush();
    return out;
  }

 private:
  uint32_t total_ = 0;
  std::map<std::u16string, uint32_t> indexes_;
  std::vector<const std::u16string*> strings_;
};

std::string Sheet(const TXlsRows& rows, TSstWriter& sst) {
  size_t columns = 0;
  // The widest row sets the column count in DIMENSIONS.
  for (const auto& row : rows) columns = std::max(columns, row.size());
  std::string out;
  AddRecord(out, rtBof, Bof(0x0010));
  std::string dimensions;
  Add32(dimensions, 0);
  // Rows and columns are written as counts, one past the last index used.
  Add32(dimensions, static_cast<uint32_t>(rows.size()));
  Add16(dimensions, 0);
  Add16(dimensions, static_cast<uint16_t>(columns));
  Add16(dimensions, 0);
  AddRecord(out, rtDimensions, dimensions);
  std::string window;
  Add16(window, 0x06B6);
  Add16(window, 0);
  Add16(window, 0);
  Add32(window, 0x40);
  Add16(window, 0);
  Add16(window, 0);
  Add32(window, 0);
  AddRecord(out, rtWindow2, window);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const TXlsCell& cell = rows[r][c];
      // A blank cell writes no record but still takes its column index.
      if (cell.Type == TXlsCell::Kind::Blank) continue;
      std::string data;
      // The casts fit 16 bits because CheckLimits caps rows at 65536 (indices 0 to 65535) and
      // columns at 256.
      Add16(data, static_cast<uint16_t>(r));
      Add16(data, static_cast<uint16_t>(c));
      Add16(data, kCellXf);
      if (cell.Type == TXlsCell::Kind::Text) {
        Add32(data, sst.Index(cell.Text));
        AddRecord(out, rtLabelSst, data);
      } else {
        uint64_t bits = 0;
        // The double's bits are written byte by byte from the lowest, giving little-endian output
        // whatever the host's byte order.
        std::memcpy(&bits, &cell.Number, sizeof bits);
        for (int i = 0; i < 8; ++i) data += static_cast<char>((bits >> (8 * i)) & 0xFF);
        AddRecord(out, rtNumber, data);
      }
    }
  }
  AddRecord(out, rtEof, {});
  return out;
}

void CheckLimits(const TXlsRows& rows) {
  if (rows.size() > kXlsMaxRows) {
    throw std::length_error("A workbook holds at most " + std::to_string(kXlsMaxRows) + " rows; the grid has " +
                            std::to_string(rows.size()) + ".");
  }
  for (const auto& row : rows) {
    if (row.size() > kXlsMaxColumns) throw std::length_error("A workbook holds at most 256 columns.");
    for (const TXlsCell& cell : row) {
      // Text length is counted in UTF-16 code units.
      if (cell.Text.size() > kXlsMaxText) {
        throw std::length_error("A workbook cell holds at most " + std::to_string(kXlsMaxText) + " characters.");
      }
    }
  }
}

}  // namespace

std::string BuildWorkbook(const TXlsRows& rows) {
  CheckLimits(rows);
  TSstWriter sst;
  // Sheet must run before Records, since it is what fills the shared-string table.
  const std::string sheet = Sheet(rows, sst);
  const std::string sstRecords = sst.Records();
  // The globals' length does not depend on the offset written into them.
  const auto offset = static_cast<uint32_t>(Globals(sstRecords, 0).size());
  std::string stream = Globals(sstRecords, offset);
  stream += sheet;
  return BuildCompoundFile(u"Workbook", stream);
}

void WriteWorkbook(const std::filesystem::path& file, const TXlsRows& rows) {
  WriteFileAtomically(file, BuildWorkbook(rows));
}
