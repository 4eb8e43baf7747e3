/*
 * Keeps one private temporary folder per process, made by the first Init and removed at exit, and
 * writes inputs and round-trip folders inside it. Reads and Finding draw the line between a
 * reader's expected error and an abort; RequireSame and FolderBytes let a round trip compare saved
 * bytes.
 */
#include "fuzz/support/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

#include "core/Registration.h"
#include "platform/paths/StoredPath.h"

namespace fuzz {
namespace {

std::filesystem::path& PrivateFolder() {
  static std::filesystem::path folder;
  return folder;
}

void RemoveFolder() {
  std::error_code ignored;
  if (!PrivateFolder().empty()) std::filesystem::remove_all(PrivateFolder(), ignored);
}

}  // namespace

// mkdtemp fills in the X characters in place, so the pattern must be a writable string; it becomes
// the folder only after the call succeeded, since Finding never returns.
void Init() {
  if (!PrivateFolder().empty()) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "trlfuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) Finding("cannot make the private folder");
  PrivateFolder() = pattern;
  std::atexit(RemoveFolder);
  for (const char* sub : {"Spool", "Projects", "Customs", "Defaults", "Pictures", "BarCodes", "imgs"}) {
    std::filesystem::create_directories(PrivateFolder() / sub);
  }
  SetProgramFolder(PrivateFolder());
  RegisterAllStreamClasses();
}

const std::filesystem::path& Folder() { return PrivateFolder(); }

std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

std::filesystem::path WriteInput(const std::string& name, std::string_view bytes) {
  const std::filesystem::path file = PrivateFolder() / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Finding("cannot write " + file.string());
  return file;
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The last piece keeps the rest, separators included, and resize pads with empty pieces: with
// parts 3, "a" SEP "b" SEP "c" SEP "d" gives "a", "b" and "c" SEP "d", while "a" alone gives "a",
// "", "".
std::vector<std::string_view> Split(std::string_view data, size_t parts) {
  std::vector<std::string_view> pieces;
  while (pieces.size() + 1 < parts) {
    const size_t at = data.find(kSeparator);
    if (at == std::string_view::npos) break;
    pieces.push_back(data.substr(0, at));
    data.remove_prefix(at + kSeparator.size());
  }
  pieces.push_back(data);
  pieces.resize(parts);
  return pieces;
}

// std::runtime_error is caught before std::exception, from which it derives; in the other order
// every reader error would count as a finding.
bool Reads(const std::function<void()>& read) {
  try {
    read();
    return true;
  } catch (const std::runtime_error&) {
    return false;
  } catch (const std::exception& e) {
    Finding(std::string("unexpected exception: ") + e.what());
  } catch (...) {
    Finding("unknown exception");
  }
}

void Finding(const std::string& message) {
  std::fprintf(stderr, "FINDING: %s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

// Reports the length of the common prefix: "abc" against "abd" gives 2, and so does "ab" against
// "abc".
void RequireSame(std::string_view first, std::string_view second, const char* what) {
  if (first == second) return;
  size_t at = 0;
  while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
  Finding(std::string(what) + ": stored bytes differ after a round trip (sizes " +
          std::to_string(first.size()) + " and " + std::to_string(second.size()) + ", first difference at " +
          std::to_string(at) + ")");
}

}  // namespace fuzz

#include <algorithm>

#include "core/stream/ObjectStream.h"
#include "fuzz/support/FileRoundTrip.h"

namespace fuzz {

// Emptied each time, so files of an earlier input cannot remain and make the two round-trip
// folders differ.
std::filesystem::path FreshFolder(const std::string& name) {
  const std::filesystem::path folder = Folder() / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

void PutIntoFile(const TStreamableObject& obj, const std::filesystem::path& file) {
  TObjectStream stream(file, fmCreate);
  stream.Put(obj);
}

// Sorted because directory_iterator gives no fixed order; names are part of the result, so an
// extra or renamed file differs as well as changed bytes.
std::string FolderBytes(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::string all;
  for (const auto& file : files) all += file.filename().string() + "\n" + ReadBytes(file) + "\n";
  return all;
}

}  // namespace fuzz
