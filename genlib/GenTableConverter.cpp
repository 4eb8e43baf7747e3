/*
 * Turns a generator table in dBASE form into quoted line texts. ConvertGenTable opens a copy of
 * the file through shapelib; GenTableReader maps the sixteen field names to columns, which
 * FindFields must do before ReadLines. Live records are then read in order, each joined as its
 * formatted values in quotes, until the table ends or a later record's group field holds "@". Any
 * missing field or unreadable value gives no result instead of a partial one.
 */
#include "genlib/GenTableConverter.h"

#include "genlib/CharClass.h"
#include "genlib/DecimalNumber.h"
#include "genlib/PrivateTableCopy.h"

#include <shapefil.h>

#include <array>
#include <memory>

namespace vorivuva {

namespace {

enum class Value { Text, Step, Copies };

struct LineField {
  const char* name;
  Value value;
};

// The sixteen values of a generator line, in line order.
constexpr std::array<LineField, 16> kLineFields{{
    {"AGRU", Value::Text},     {"AINT1", Value::Text},  {"AINT2", Value::Text},   {"ATE", Value::Text},
    {"AC1A", Value::Text},     {"AC2A", Value::Text},   {"AME", Value::Text},     {"AC1B", Value::Text},
    {"AC2B", Value::Text},     {"ACO", Value::Text},    {"ASTE", Value::Step},    {"ARIF", Value::Text},
    {"ARIP", Value::Copies},   {"PARTENZA", Value::Text}, {"ARRIVO", Value::Text}, {"DEC_OTT", Value::Text},
}};
// Position in kLineFields of the group field that is searched for "@".
constexpr std::size_t kGroupField = 0;

struct TableCloser {
  // Closes the table on every return path of ConvertGenTable.
  void operator()(DBFInfo* table) const { DBFClose(table); }
};
using Table = std::unique_ptr<DBFInfo, TableCloser>;

class GenTableReader {
 public:
  explicit GenTableReader(DBFHandle table) : table_(table) {}

  bool FindFields() {
    for (std::size_t i = 0; i < kLineFields.size(); ++i) {
      columns_[i] = DBFGetFieldIndex(table_, kLineFields[i].name);
      if (columns_[i] < 0) return false;
    }
    return true;
  }

  std::optional<std::vector<std::string>> ReadLines() {
    const int count = DBFGetRecordCount(table_);
    std::vector<std::string> lines;
    // Deleted records are skipped, and the first live record is read even when its group holds
    // "@"; a later record with "@" ends the reading and is itself left out.
    for (int record = NextRecord(-1, count); record < count;) {
      std::optional<std::string> line = Line(record);
      if (!line) return std::nullopt;
      lines.push_back(std::move(*line));
      record = NextRecord(record, count);
      if (record >= count) break;
      const std::optional<std::string> group = Raw(record, columns_[kGroupField]);
      if (!group) return std::nullopt;
      if (group->find('@') != std::string::npos) break;
    }
    return lines;
  }

 private:
  int NextRecord(int record, int count) const {
    do {
      ++record;
    } while (record < count && DBFIsRecordDeleted(table_, record));
    return record;
  }

  std::optional<std::string> Raw(int record, int column) const {
    const char* text = DBFReadStringAttribute(table_, record, column);
    if (text == nullptr) return std::nullopt;
    return std::string(text);
  }

  std::optional<std::string> Line(int record) const {
    std::string line;
    for (std::size_t i = 0; i < kLineFields.size(); ++i) {
      const std::optional<std::string> raw = Raw(record, columns_[i]);
      if (!raw) return std::nullopt;
      // Sixteen values A, B, ... come out as 'A','B',...,'P' with no blanks around them.
      line += i == 0 ? "'" : "','";
      line += Formatted(*raw, kLineFields[i].value);
    }
    return line + "'";
  }

  static std::string Formatted(const std::string& raw, Value value) {
    switch (value) {
      // Step keeps two decimals and copies none, both rounded halves to even: a step of 1.005
      // gives "1.00" and copies of 3.7 give "4".
      case Value::Step: return FixedText(LeadingNumber(raw), 2);
      case Value::Copies: return FixedText(LeadingNumber(raw), 0);
      case Value::Text: break;
    }
    return TrimBlanks(raw);
  }

  DBFHandle table_;
  std::array<int, kLineFields.size()> columns_{};
};

}  // namespace

std::optional<std::vector<std::string>> ConvertGenTable(const std::string& tableFile) {
  // Reads from a copy of the table made by PrivateTableCopy; when no copy can be made there is no
  // result.
  const std::unique_ptr<PrivateTableCopy> copy = PrivateTableCopy::Make(tableFile);
  if (!copy) return std::nullopt;
  const Table table(DBFOpen(copy->path().c_str(), "rb"));
  if (!table) return std::nullopt;
  GenTableReader reader(table.get());
  if (!reader.FindFields()) return std::nullopt;
  return reader.ReadLines();
}

}  // namespace vorivuva
