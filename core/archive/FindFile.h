// Lists the files of a folder, optionally of all its sub-folders, that match
// a file mask and a set of file attributes.
//
// File attributes map onto the file system as follows: a name beginning with
// "." is hidden, sub-folders carry the directory attribute, and system and
// volume-label entries do not exist here. Ordinary files are always found,
// whatever the read-only and archive options; hidden entries and sub-folders
// only when their option is chosen. Each folder's entries come in a fixed
// order (names compared ignoring ASCII case, then byte by byte), and a
// recursive walk enters every real folder once, so symbolic-link loops end.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

enum TAttrOption : uint8_t { ffReadOnly, ffHidden, ffSystem, ffVolumeID, ffDirectory, ffArchive };

class TAttrOptions {
 public:
  TAttrOptions() = default;
  TAttrOptions(std::initializer_list<TAttrOption> options) {
    for (TAttrOption o : options) Include(o);
  }
  void Include(TAttrOption o) { bits_ |= Bit(o); }
  void Exclude(TAttrOption o) { bits_ &= static_cast<uint8_t>(~Bit(o)); }
  bool Contains(TAttrOption o) const { return (bits_ & Bit(o)) != 0; }
  // The search attribute mask: ffReadOnly 1, ffHidden 2, ffSystem 4,
  // ffVolumeID 8, ffDirectory 16, ffArchive 32.
  int Mask() const { return bits_; }
  friend bool operator==(const TAttrOptions&, const TAttrOptions&) = default;

 private:
  static uint8_t Bit(TAttrOption o) { return static_cast<uint8_t>(1u << o); }
  uint8_t bits_ = 0;
};

class TFindFile {
 public:
  using TNotifyEvent = std::function<void(TFindFile& sender)>;
  // Called before each folder is searched; setting abort stops the search.
  using TNewPathEvent = std::function<void(TFindFile& sender, const std::string& newPath, bool& abort)>;

  TFindFile() = default;
  virtual ~TFindFile() = default;

  bool Recurse = false;
  std::string Directory;
  std::string Filter = "*.*";
  TAttrOptions Attributes{ffReadOnly, ffHidden, ffSystem, ffArchive};
  TNotifyEvent BeforeExecute;
  TNotifyEvent AfterExecute;
  TNewPathEvent OnNewPath;

  // Full file names found by the last search, in the order found.
  const std::vector<std::string>& Files() const { return files_; }
  void SetFiles(const std::vector<std::string>& files) { files_ = files; }

  // Not cleared by a new search: a handler that sets it also clears it.
  bool Aborted() const { return abort_; }
  void SetAborted(bool value) { abort_ = value; }

  // Clears Files, calls BeforeExecute, searches Directory (and with Recurse
  // its sub-folders, breadth first), then calls AfterExecute. A folder that
  // does not exist or cannot be read contributes nothing.
  virtual void Execute();

 private:
  // Searches one folder; false when the abort flag was set for it.
  bool SearchFolder(const std::string& folder);
  void WalkTree(const std::string& root);

  std::vector<std::string> files_;
  bool abort_ = false;
};

// True when name matches a file mask with "*" and "?" (ASCII case ignored);
// as with the platform's masks, "*.*" matches every name and a mask ending in
// ".*" also matches the name without an extension.
bool MatchesFileMask(const std::string& name, const std::string& mask);
