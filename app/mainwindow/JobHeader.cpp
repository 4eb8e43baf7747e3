#include "app/mainwindow/JobHeader.h"

#include "core/model/TrPrj.h"
#include "core/stream/ObjectStream.h"
#include "core/stream/StreamErrors.h"

namespace {

TJobHeader ReadHead(const std::filesystem::path& file) {
  TJobHeader header;
  TObjectStream stream(file, fmOpenRead);
  if (stream.ReadU16() != TTrPrj::RegCode()) return header;
  if (stream.ReadI32() != TTrPrj::kVersion) return header;
  stream.ReadI32();
  header.Name = stream.ReadStr();
  header.Notes = stream.ReadStr();
  header.ArticleList = stream.ReadStr();
  return header;
}

}  // namespace

// The head is only a preview: a file that cannot be read shows nothing, and
// opening it names it.
TJobHeader ReadJobHeader(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  try {
    return ReadHead(file);
  } catch (const EStreamError&) {
    return {};
  }
}
