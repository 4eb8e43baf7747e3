/*
 * Maps paths to items of the desktop, computer and network tree and answers queries about items by
 * their component count. A count of 0 is the desktop, 1 a virtual folder, 2 a volume holding its
 * mount point, and 3 or more a path below that volume. FileSystemPath joins component 1 with the
 * rest, and most queries go through it to QFileInfo. Volumes reads the current mounts from
 * QStorageInfo on each call and splits them with IsNetworkType. ParseDisplayName turns a path into
 * an item through the longest mount point that holds it.
 */
#include "platform/shell/ShellNamespace.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStorageInfo>
#include <QStringList>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr char kComputerId[] = "computer";
constexpr char kNetworkId[] = "network";
constexpr int kTypeNameMax = 80;

bool IsNetworkType(const QByteArray& type) {
  static const QStringList kTypes = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "fuse.sshfs",
                                     "sshfs", "fuse.gvfsd-fuse", "fuse.rclone", "davfs", "fuse.davfs2"};
  // The match ignores case, so "NFS4" also counts as network.
  return kTypes.contains(QString::fromLatin1(type), Qt::CaseInsensitive);
}

// The desktop's own network mounts (one folder per mounted place).
QStringList DesktopNetworkMounts() {
  // The current user's gvfs folder; when it is missing, the list is empty.
  const QDir gvfs(QStringLiteral("/run/user/%1/gvfs").arg(getuid()));
  QStringList mounts;
  if (!gvfs.exists()) return mounts;
  for (const QFileInfo& info : gvfs.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    mounts << info.absoluteFilePath();
  }
  return mounts;
}

// Mount points of the computer (network false) or of the network, the root
// file system first.
QStringList Volumes(bool network) {
  QStringList roots;
  // "/" is listed first, and only among the computer's roots; the contains check keeps it from
  // appearing twice when it is also a mounted volume.
  if (!network) roots << QStringLiteral("/");
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !QFileInfo(volume.rootPath()).isDir()) continue;
    if (IsNetworkType(volume.fileSystemType()) != network || roots.contains(volume.rootPath())) continue;
    // The gvfs fuse mount itself is skipped; its subfolders come from DesktopNetworkMounts
    // instead.
    if (network && volume.fileSystemType() == "fuse.gvfsd-fuse") continue;
    roots << volume.rootPath();
  }
  if (network) roots << DesktopNetworkMounts();
  return roots;
}

bool IsVirtual(const TItemIdList& item) { return item.Count() == 1; }

[[noreturn]] void RaiseNotFound(const QString& text) {
  throw EShellError(QStringLiteral("The path \"%1\" does not exist.").arg(text).toStdString());
}

// The volume of the computer or the network whose mount point holds path
// (the longest one).
TItemIdList VolumeItemOf(const QString& path) {
  QString best;
  bool bestNetwork = false;
  // Both lists are searched and the longest root wins; on equal length the first found, which is
  // the computer's, stays. For example, /mnt/share/a with roots "/" and an nfs "/mnt/share" gives
  // {"network", "/mnt/share", "a"}.
  for (bool network : {false, true}) {
    for (const QString& root : Volumes(network)) {
      // The added slash stops "/mnt/sharex" from matching the root "/mnt/share"; "/" already ends
      // with one.
      const QString prefix = root.endsWith('/') ? root : root + '/';
      if ((path == root || path.startsWith(prefix)) && root.size() > best.size()) {
        best = root;
        bestNetwork = network;
      }
    }
  }
  std::vector<std::string> ids = {bestNetwork ? kNetworkId : kComputerId, best.toStdString()};
  // Splitting skips empty pieces, so the path "/" alone gives the two-component volume item
  // {"computer", "/"}.
  const QString rest = path.mid(best.size());
  for (const QString& part : rest.split('/', Qt::SkipEmptyParts)) ids.push_back(part.toStdString());
  return TItemIdList(std::move(ids));
}

}  // namespace

TItemIdList ComputerFolder() { return TItemIdList({kComputerId}); }
TItemIdList NetworkFolder() { return TItemIdList({kNetworkId}); }

TItemIdList ParseDisplayName(const QString& text) {
  QString path = text.trimmed();
  path.replace('\\', '/');
  for (const auto& [prefix, folder] : {std::pair{QStringLiteral("computer:"), ComputerFolder()},
                                       std::pair{QStringLiteral("network:"), NetworkFolder()}}) {
    if (!path.startsWith(prefix, Qt::CaseInsensitive)) continue;
    if (path.mid(prefix.size()).count('/') == path.size() - prefix.size()) return folder;
    RaiseNotFound(text);
  }
  if (!path.startsWith('/')) RaiseNotFound(text);
  // cleanPath removes ".", ".." and doubled slashes before the existence check, so "/a/../b" is
  // looked up as "/b".
  path = QDir::cleanPath(path);
  if (!QFileInfo::exists(path)) RaiseNotFound(text);
  return VolumeItemOf(path);
}

QString FileSystemPath(const TItemIdList& item) {
  if (item.Count() < 2) return QString();
  QString path = QString::fromStdString(item.Id(1));
  for (size_t i = 2; i < item.Count(); ++i) {
    // No separator is added after a root that already ends in one, so "/" and "etc" give "/etc".
    if (!path.endsWith('/')) path += '/';
    path += QString::fromStdString(item.Id(i));
  }
  return path;
}

std::vector<TItemIdList> EnumerateFolder(const TItemIdList& folder) {
  std::vector<TItemIdList> items;
  if (folder.IsEmpty()) {
    items = {TItemIdList({kComputerId}), TItemIdList({kNetworkId})};
    return items;
  }
  if (IsVirtual(folder)) {
    // Each volume comes back as a one-component item holding its mount point, relative to the
    // virtual folder.
    for (const QString& root : Volumes(folder.Id(0) == kNetworkId)) items.emplace_back(std::vector{root.toStdString()});
    return items;
  }
  const QString path = FileSystemPath(folder);
  const QDir dir(path);
  // A missing path, a file or an unreadable folder all raise the same error.
  if (!QFileInfo(path).isDir() || !QFileInfo(path).isReadable()) {
    throw EShellError(QStringLiteral("The folder \"%1\" cannot be read.").arg(path).toStdString());
  }
  for (const QString& name : dir.entryList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
    items.emplace_back(std::vector{name.toStdString()});
  }
  return items;
}

QString DisplayName(const TItemIdList& item) {
  if (item.IsEmpty()) return QStringLiteral("Desktop");
  if (IsVirtual(item)) return item.Id(0) == kNetworkId ? QStringLiteral("Network") : QStringLiteral("Computer");
  if (item.Count() == 2) {
    const QString root = QString::fromStdString(item.Id(1));
    const QString label = QStorageInfo(root).name();
    // A labelled volume shows as "Data (/mnt/data)", an unlabelled one as its mount point.
    return label.isEmpty() ? root : QStringLiteral("%1 (%2)").arg(label, root);
  }
  return QString::fromStdString(item.Ids().back());
}

QString ParsingName(const TItemIdList& item) {
  if (item.IsEmpty()) return QString();
  if (IsVirtual(item)) {
    return QString::fromLatin1(item.Id(0) == kNetworkId ? kNetworkParsingName : kComputerParsingName);
  }
  return FileSystemPath(item);
}

QString TypeName(const TItemIdList& item) {
  if (item.Count() < 2) return QStringLiteral("System Folder");
  // One MIME database is built on first use and kept for the process.
  static const QMimeDatabase kMimeTypes;
  return kMimeTypes.mimeTypeForFile(FileSystemPath(item)).comment().left(kTypeNameMax);
}

TShellFindData FindData(const TItemIdList& item) {
  TShellFindData data;
  if (item.Count() < 3) return data;
  const QFileInfo info(FileSystemPath(item));
  // A dangling symbolic link still gets data, since exists() is false for it but isSymLink() is
  // true.
  if (!info.exists() && !info.isSymLink()) return data;
  data.Size = info.isDir() ? 0 : info.size();
  data.Modified = info.lastModified();
  if (!info.isWritable()) data.Attributes |= kShellReadOnly;
  if (info.fileName().startsWith('.')) data.Attributes |= kShellHidden;
  if (info.isDir()) data.Attributes |= kShellDirectory;
  return data;
}

bool IsFolderItem(const TItemIdList& item) {
  // The desktop, virtual folders and volumes count as folders; deeper items ask the file system,
  // so a path that no longer exists counts as no folder.
  if (item.Count() < 3) return true;
  return QFileInfo(FileSystemPath(item)).isDir();
}

int CompareShellItems(const TItemIdList& first, const TItemIdList& second) {
  const bool firstFolder = IsFolderItem(first);
  // A folder against a non-folder is negative whatever the names.
  if (firstFolder != IsFolderItem(second)) return firstFolder ? -1 : 1;
  return QString::compare(DisplayName(first), DisplayName(second), Qt::CaseInsensitive);
}
