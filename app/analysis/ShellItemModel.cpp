/*
 * Shows a folder's items as rows of a five-column table and fills each row's details only when a
 * view asks for that row. data() calls FetchDetails on the one row it serves. FetchDetails joins
 * the folder and the item's relative id list into an absolute one, then asks the shell for the
 * icon, type, size, time, attributes and folder flag. items_ is mutable, so the const Qt calls can
 * store what they fetch. SetItems resets the model, and a new list starts with every row pending.
 */
#include "app/analysis/ShellItemModel.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFont>
#include <QLocale>
#include <QPalette>
#include <algorithm>

#include "platform/shell/ShellNamespace.h"

namespace {

// A one-element id list is a root: the network or the computer. Two elements are a drive, and
// deeper lists are looked up by their file system path. The provider is made once and shared by
// every call.
QIcon IconOf(const TItemIdList& item) {
  static const QFileIconProvider kIcons;
  if (item.Count() == 1) {
    return kIcons.icon(ParsingName(item) == kNetworkParsingName ? QFileIconProvider::Network
                                                                 : QFileIconProvider::Computer);
  }
  if (item.Count() == 2) return kIcons.icon(QFileIconProvider::Drive);
  return kIcons.icon(QFileInfo(FileSystemPath(item)));
}

QString ModifiedText(const QDateTime& time) {
  // An invalid time, or the epoch itself, shows as an empty cell.
  if (!time.isValid() || time.toMSecsSinceEpoch() == 0) return QString();
  return QLocale::system().toString(time.toLocalTime(), QLocale::ShortFormat);
}

// The letters always come in the order R, H, S, A; a read-only archived file shows "RA".
QString AttributeLetters(uint32_t attributes) {
  QString letters;
  if (attributes & kShellReadOnly) letters += 'R';
  if (attributes & kShellHidden) letters += 'H';
  if (attributes & kShellSystem) letters += 'S';
  if (attributes & kShellArchive) letters += 'A';
  return letters;
}

}  // namespace

// Integer division rounds down and the floor is 1. So 2500 bytes show 2, and 999 or 0 bytes show
// 1.
int64_t SizeInThousands(int64_t size) { return std::max<int64_t>(size / 1000, 1); }

void TShellItemModel::SetItems(const TItemIdList& folder, std::vector<TShellItem> items) {
  // The reset makes views drop every index and row they hold before the new items replace the old.
  beginResetModel();
  folder_ = folder;
  items_ = std::move(items);
  endResetModel();
}

void TShellItemModel::SetHeaders(const QStringList& headers) {
  headers_ = headers;
  // The change is reported for all columns, whatever the number of headers given.
  emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

void TShellItemModel::FetchDetails(int first, int last) const {
  // A range that runs outside the items fetches nothing at all; first greater than last fetches
  // nothing too.
  if (first < 0 || last >= static_cast<int>(items_.size())) return;
  for (int row = first; row <= last; ++row) {
    TShellItem& item = items_[static_cast<size_t>(row)];
    // Fetched rows are skipped, so each row's shell queries run once per SetItems.
    if (!item.DetailsPending) continue;
    item.AbsoluteIdList = folder_.Concat(item.RelativeIdList);
    item.Icon = IconOf(item.AbsoluteIdList);
    item.TypeText = TypeName(item.AbsoluteIdList);
    const TShellFindData found = FindData(item.AbsoluteIdList);
    item.SizeInThousands = SizeInThousands(found.Size);
    item.ModifiedText = ModifiedText(found.Modified);
    item.FileAttributes = found.Attributes;
    item.Folder = IsFolderItem(item.AbsoluteIdList);
    item.DetailsPending = false;
  }
}

int TShellItemModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has rows.
  return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

int TShellItemModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QString TShellItemModel::ListViewData(const TShellItem& item, int column) {
  switch (column) {
    case 0: return item.ShownName;
    // The size column is empty for folders; SizeInThousands 2 shows "2KB".
    case 1: return item.Folder ? QString() : QStringLiteral("%1KB").arg(item.SizeInThousands);
    case 2: return item.TypeText;
    case 3: return item.ModifiedText;
    case 4: return AttributeLetters(item.FileAttributes);
    default: return QString();
  }
}

QVariant TShellItemModel::Foreground(const TShellItem& item, int column) const {
  const QPalette palette = QApplication::palette();
  // Columns after the name take the plain window text colour. In the name column a system item
  // takes the highlight colour even when it is also read-only; other items take the view's
  // default.
  if (column > 0) return palette.color(QPalette::WindowText);
  if (item.FileAttributes & kShellSystem) return palette.color(QPalette::Highlight);
  if (item.FileAttributes & kShellReadOnly) return palette.color(QPalette::Disabled, QPalette::Text);
  return QVariant();
}

QVariant TShellItemModel::data(const QModelIndex& index, int role) const {
  // Rows past the end are rejected before any fetch. Fetching only the asked row keeps rows that
  // are never shown unfetched.
  if (!index.isValid() || index.row() >= static_cast<int>(items_.size())) return QVariant();
  FetchDetails(index.row(), index.row());
  const TShellItem& item = items_[static_cast<size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole: return ListViewData(item, index.column());
    case Qt::DecorationRole:
      if (index.column() == 0) return item.Icon;
      return QVariant();
    case Qt::TextAlignmentRole:
      // The size and attribute columns are right-aligned.
      if (index.column() == 1 || index.column() == 4) return QVariant(static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
      return QVariant();
    case Qt::ForegroundRole: return Foreground(item, index.column());
    case Qt::FontRole:
      // Hidden items show their name struck out, in a default font.
      if (index.column() == 0 && (item.FileAttributes & kShellHidden)) {
        QFont font;
        font.setStrikeOut(true);
        return font;
      }
      return QVariant();
    default: return QVariant();
  }
}

QVariant TShellItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal display text is served; sections beyond the given headers have none.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= headers_.size()) return QVariant();
  return headers_[section];
}

Qt::ItemFlags TShellItemModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

int ListViewDataFind(const std::vector<TShellItem>& items, const QString& text, int start, bool wrap) {
  const int count = static_cast<int>(items.size());
  // A start outside the items searches from the top; with 3 items, start 5 becomes 0.
  if (start < 0 || start >= count) start = 0;
  for (int row = start; row < count; ++row) {
    if (items[static_cast<size_t>(row)].ShownName.startsWith(text, Qt::CaseInsensitive)) return row;
  }
  if (!wrap) return -1;
  // The wrapped pass covers the rows before start. With 4 items and start 2, the order is rows 2,
  // 3, then 0, 1.
  for (int row = 0; row < start; ++row) {
    if (items[static_cast<size_t>(row)].ShownName.startsWith(text, Qt::CaseInsensitive)) return row;
  }
  return -1;
}
