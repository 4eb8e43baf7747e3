// The browsable name space of the job analysis: the desktop holds two
// virtual folders, the computer (the root file system and every mounted
// local volume) and the network (every mounted network file system and the
// desktop's own network mounts); below them real folders by path. Items are
// addressed by TItemIdList.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/shell/ItemIdList.h"

// A path text that names nothing, or a folder that cannot be read.
class EShellError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// File attribute bits of an item's find data.
enum : uint32_t {
  kShellReadOnly = 1,
  kShellHidden = 2,
  kShellSystem = 4,
  kShellDirectory = 16,
  kShellArchive = 32,
};

// The file data of an item; all zero for items that are no files (the
// virtual folders and the volumes).
struct TShellFindData {
  int64_t Size = 0;
  QDateTime Modified;
  uint32_t Attributes = 0;
};

constexpr char kComputerParsingName[] = "computer:///";
constexpr char kNetworkParsingName[] = "network:///";

TItemIdList ComputerFolder();
TItemIdList NetworkFolder();

// The item a path text names: an absolute path ("\" or "/" separating), or
// the parsing name of a virtual folder. Raises EShellError when it names
// nothing.
TItemIdList ParseDisplayName(const QString& text);

// The items of a folder, each as its one component relative to it, in the
// order the folder gives them. Raises EShellError when folder is no folder
// or cannot be read.
std::vector<TItemIdList> EnumerateFolder(const TItemIdList& folder);

// Of an absolute item:
QString DisplayName(const TItemIdList& item);
// The full path, or the parsing name of a virtual folder.
QString ParsingName(const TItemIdList& item);
// The item's kind as the desktop names it (at most 80 characters).
QString TypeName(const TItemIdList& item);
TShellFindData FindData(const TItemIdList& item);
// The virtual folders, the volumes and real folders.
bool IsFolderItem(const TItemIdList& item);
// The file system path of an item below a volume; empty for the desktop
// and the virtual folders.
QString FileSystemPath(const TItemIdList& item);

// Folders before other items, then display names ignoring case: negative,
// zero or positive.
int CompareShellItems(const TItemIdList& first, const TItemIdList& second);
