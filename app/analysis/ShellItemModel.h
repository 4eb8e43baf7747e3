// The items of the folder the job analysis browses, as one table model that
// both of its views show. Rows hold nothing but the item's address until a
// view asks for them; then their details are fetched once.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/shell/ItemIdList.h"

struct TShellItem {
  TItemIdList AbsoluteIdList;  // made when the details are fetched
  TItemIdList RelativeIdList;
  bool DetailsPending = true;
  QString ShownName;
  QString TypeText;
  QIcon Icon;
  int64_t SizeInThousands = 0;
  uint32_t FileAttributes = 0;
  QString ModifiedText;
  bool Folder = false;
};

class TShellItemModel : public QAbstractTableModel {
 public:
  static constexpr int kColumnCount = 5;

  using QAbstractTableModel::QAbstractTableModel;

  // The browsed folder and its items, in their order.
  void SetItems(const TItemIdList& folder, std::vector<TShellItem> items);
  const std::vector<TShellItem>& Items() const { return items_; }
  const TItemIdList& Folder() const { return folder_; }
  void SetHeaders(const QStringList& headers);
  void SetLargeIcons(bool large) { largeIcons_ = large; }

  // Fetches the details of the rows first to last that have none yet.
  void FetchDetails(int first, int last) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The text of a column: name, "%dKB" (empty for folders), type, modified
  // time, attribute letters R, H, S, A.
  static QString ListViewData(const TShellItem& item, int column);

 private:
  QVariant Foreground(const TShellItem& item, int column) const;

  TItemIdList folder_;
  mutable std::vector<TShellItem> items_;
  QStringList headers_;
  bool largeIcons_ = false;
};

// The first item from start to the end, then (with wrap) from the top up
// to the one before start, whose shown name begins with text ignoring case;
// -1 when none.
int ListViewDataFind(const std::vector<TShellItem>& items, const QString& text, int start, bool wrap);

// The shown size of a file: its size div 1000, at least 1.
int64_t SizeInThousands(int64_t size);
