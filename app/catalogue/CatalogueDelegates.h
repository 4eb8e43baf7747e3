// How the catalogue draws its family tree and its article list: the tree
// with its own plus and minus boxes in the window colour, the list rows in
// the highlight or window colours with the texts 2 pixels into their
// columns.
#pragma once

#include <QRect>
#include <QStyledItemDelegate>

class QEvent;
class QTreeWidget;

class TFamilyTreeDelegate : public QStyledItemDelegate {
 public:
  // The indent of one tree level, in pixels.
  static constexpr int kIndent = 19;

  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The plus or minus box of a row at rowRect for a node of that level.
  static QRect BoxRect(const QRect& rowRect, int level);
  static int Level(const QModelIndex& index);
};

class TArticleListDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The selection stays in the highlight colours while the view has no focus.
void KeepSelectionShown(QTreeWidget* view);

// A click on a node's box opens or closes it; true when the click was used.
bool ToggleOnBoxClick(QTreeWidget* tree, QEvent* event);
