// Keeping a file's old content aside while a pair of files is replaced one
// after the other, and putting it back when the pair was cut in between.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

// The content a file had when this was made, kept under a hidden name
// (".<name>~torlenapp-kept.XXXXXX", shortened as a replacement's name is),
// so that a replacement committed after it can be taken back. It is a hard
// link, so nothing is copied; where the folder refuses hard links (a FAT
// stick, some shares) it is a copy, written under a replacement's hidden
// name with the file's group and mode, flushed to disk and only then given
// the kept name, so that a kept copy that is there is whole. A file that
// cannot be read raises std::runtime_error naming it ("Cannot read file");
// a copy that cannot be made fails like a save of the file. The hidden name
// goes when this does, unless it is left.
class TFileBackup {
 public:
  explicit TFileBackup(const std::filesystem::path& fileName);
  ~TFileBackup();
  TFileBackup(const TFileBackup&) = delete;
  TFileBackup& operator=(const TFileBackup&) = delete;

  // Puts the kept content back (a file that did not exist is removed), then
  // puts that on disk as far as the folder lets it. False when the content
  // could not be put back: it is still kept then.
  bool Restore();
  // Leaves the kept content under its hidden name when this goes, for the
  // recovery of the pair at its next open (RecoverInterruptedPair).
  void Leave();

 private:
  std::filesystem::path fileName_;
  bool existed_ = false;
  std::string kept_;  // empty when nothing is kept
};

// A pair of files replaced one after the other, `first` kept by a
// TFileBackup while `second` is renamed. When the program ended, or the
// first could not be taken back, between the two renames (a kept copy of
// `first` there, no replacement of `first` waiting any more and one of
// `second` still waiting), `first` takes back its kept content, so the old
// pair is whole again, and that is put on disk. Kept copies that are no
// longer needed (the pair was cut before the first rename, or after the
// second) are removed; one that is needed and cannot be put back stays, and
// std::runtime_error names `first` and the reason.
// While a running replacement of either file holds its hidden file, the
// pair is being saved and nothing is touched; so it is when one cannot be
// locked at all.
void RecoverInterruptedPair(const std::filesystem::path& first, const std::filesystem::path& second);

// The call that keeps a file by a hard link (link's form); tests put one
// here that fails as a FAT stick does. Empty in the program: link.
extern std::function<int(const char* from, const char* to)> FileLinkSeam;
