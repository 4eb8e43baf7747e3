/*
 * Draws the catalogue's family tree and article list by hand, and opens or closes tree nodes when
 * their boxes are clicked. The tree delegate finds each row's plus or minus box from the node's
 * depth through BoxRect and Level. ToggleOnBoxClick uses the same two functions to test where a
 * press landed, so the drawn box and the clickable box always match. The list delegate fills each
 * cell in the highlight or base colour and, on the current row of a focused view, draws one dotted
 * outline across all its cells. KeepSelectionShown copies the active highlight colours into the
 * inactive group.
 */
#include "app/catalogue/CatalogueDelegates.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTreeWidget>

namespace {

// A one-pixel dotted black outline with no fill; shrinking the rect by one on the right and bottom
// keeps the outline inside rect.
void DrawFocus(QPainter* painter, const QRect& rect) {
  QPen pen(Qt::black);
  pen.setStyle(Qt::DotLine);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(rect.adjusted(0, 0, -1, -1));
}

}  // namespace

// The depth comes from walking up the parents: a top-level index has an invalid parent and gives
// 0, and its child gives 1.
int TFamilyTreeDelegate::Level(const QModelIndex& index) {
  int level = 0;
  for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) ++level;
  return level;
}

// A square of the row's height less 8, one pixel wider each way when that
// height is even.
QRect TFamilyTreeDelegate::BoxRect(const QRect& rowRect, int level) {
  // Example: a row 22 high at x 0 for a level-1 node gives size 14, which is even, so the box
  // becomes 16 wide at left 19 + 7 − 1 = 25 and 3 below the row top; a row 21 high gives a
  // 13-pixel box at left 26, 4 below the top.
  int size = rowRect.height() - 8;
  int left = rowRect.left() + kIndent * level + 7;
  int top = rowRect.top() + 4;
  if (size % 2 == 0) {
    size += 2;
    --left;
    --top;
  }
  return QRect(left, top, size, size);
}

void TFamilyTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  painter->save();
  const QRect row = option.rect;
  const QPalette& palette = option.palette;
  // The base colour is filled one pixel in from each side of the row.
  painter->fillRect(QRect(row.left() + 1, row.top(), row.width() - 2, row.height()), palette.color(QPalette::Base));
  const QRect box = BoxRect(row, Level(index));
  // Only nodes with children get a box. The horizontal bar is always drawn, and the vertical bar
  // that makes it a plus is added only for a collapsed node of a QTreeView.
  if (index.model()->hasChildren(index)) {
    painter->setPen(Qt::black);
    painter->setBrush(Qt::white);
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    const int midY = box.top() + box.height() / 2;
    const int midX = box.left() + box.width() / 2;
    painter->drawLine(box.left() + 2, midY, box.right() - 2, midY);
    const auto* view = qobject_cast<const QTreeView*>(option.widget);
    if (view != nullptr && !view->isExpanded(index)) painter->drawLine(midX, box.top() + 2, midX, box.bottom() - 2);
  }
  const QString text = index.data(Qt::DisplayRole).toString();
  // The text starts 6 pixels right of the box, and its rect is the text's advance plus 4, so the
  // highlight and focus outline cover the label only, not the whole row.
  QRect textRect(box.right() + 1 + 6, row.top(), 0, row.height());
  textRect.setWidth(option.fontMetrics.horizontalAdvance(text) + 4);
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  if (selected) painter->fillRect(textRect, palette.color(QPalette::Active, QPalette::Highlight));
  painter->setPen(palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawText(textRect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
  if ((option.state & QStyle::State_HasFocus) != 0) DrawFocus(painter, textRect);
  painter->restore();
}

void TArticleListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  painter->save();
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  const QPalette& palette = option.palette;
  // Each cell fills its whole rect, so a selected row is highlighted from edge to edge.
  painter->fillRect(option.rect, palette.color(QPalette::Active, selected ? QPalette::Highlight : QPalette::Base));
  painter->setPen(palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    index.data(Qt::DisplayRole).toString());
  const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
  if (view != nullptr && view->hasFocus() && view->currentIndex().row() == index.row()) {
    // One rectangle around the whole row: each cell draws its part.
    QRect rect = option.rect;
    // Widening a cell by one pixel on each side it shares with a neighbour puts those edges of the
    // outline outside the clip rect, so only the row's outer edges show and the cells join into
    // one outline.
    if (index.column() > 0) rect.setLeft(rect.left() - 1);
    if (index.column() + 1 < index.model()->columnCount(index.parent())) rect.setRight(rect.right() + 1);
    painter->setClipRect(option.rect);
    DrawFocus(painter, rect);
  }
  painter->restore();
}

void KeepSelectionShown(QTreeWidget* view) {
  QPalette palette = view->palette();
  // The inactive group gets the active highlight and highlighted-text colours.
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  }
  view->setPalette(palette);
}

// Only mouse presses on nodes with children are handled. The press position and visualRect are
// both in viewport coordinates, because the caller filters the tree's viewport.
bool ToggleOnBoxClick(QTreeWidget* tree, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress) return false;
  const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
  const QModelIndex index = tree->indexAt(pos);
  if (!index.isValid() || !tree->model()->hasChildren(index)) return false;
  const QRect box = TFamilyTreeDelegate::BoxRect(tree->visualRect(index), TFamilyTreeDelegate::Level(index));
  if (!box.contains(pos)) return false;
  // Returning true after toggling lets the caller consume the press.
  tree->setExpanded(index, !tree->isExpanded(index));
  return true;
}
