#include "output/generator/GenDrawGrid.h"

#include <QAbstractTableModel>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "app/widgets/UiText.h"
#include "platform/codepage/CodePage.h"

// Lines without data: the view only needs their number.
class TGenListModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : TGenDrawGrid::kColumns; }
  QVariant data(const QModelIndex&, int) const override { return QVariant(); }
  // A model reset drops the view's current index, so the reset happens only when the number really
  // changes; SetRowCount puts the current line back afterwards.
  void SetRows(int rows) {
    if (rows == rows_) return;
    beginResetModel();
    rows_ = rows;
    endResetModel();
  }

 private:
  // A new grid has one body line before the first SetRowCount.
  int rows_ = 1;
};

namespace {

// Paints each cell through the grid's draw handler.
class TGenCellDelegate : public QStyledItemDelegate {
 public:
  explicit TGenCellDelegate(TGenDrawGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    grid_->DrawCell(painter, index.column(), index.row() + 1, option.rect);
  }

 private:
  TGenDrawGrid* grid_;
};

// QRect's right() and bottom() are inclusive, so adding 1 gives exclusive edges: QRect(0, 0, 10,
// 5) has right() 9 and becomes TRect{0, 0, 10, 5}. ToQRect below reverses this.
TRect ToRect(const QRect& rect) { return TRect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}; }

QRect ToQRect(const TRect& rect) { return QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top); }

Qt::Alignment AlignmentOf(TGenCellAlign align) {
  switch (align) {
    case TGenCellAlign::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TGenCellAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case TGenCellAlign::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

constexpr int kTextMargin = 2;

}  // namespace

TGenDrawGrid::TGenDrawGrid(QWidget* parent) : QTableView(parent), model_(new TGenListModel(this)) {
  setModel(model_);
  setHorizontalHeader(new TGenGridHeader(this));
  setItemDelegate(new TGenCellDelegate(this));
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  setWordWrap(false);
  UpdateRowHeight();
}

// The header counts as a line, so 3 model rows give 4.
int32_t TGenDrawGrid::RowCount() const { return model_->rowCount(QModelIndex()) + 1; }

// The rows' contents may have changed with their number, or without it (the
// first row takes the place of the empty line): every line is drawn again.
void TGenDrawGrid::SetRowCount(int32_t count) {
  const int32_t line = CurrentLine();
  // count includes the header line: 5 gives 4 model rows, and 1 or less gives none.
  model_->SetRows(std::max(count - 1, 0));
  SetCurrentLine(std::clamp(line, 1, std::max(RowCount() - 1, 1)));
  Repaint();
}

int32_t TGenDrawGrid::CurrentLine() const {
  const QModelIndex index = currentIndex();
  return index.isValid() ? index.row() + 1 : 1;
}

void TGenDrawGrid::SetCurrentLine(int32_t line) {
  // The current column is kept. With no current index the column is -1, so column 0 is used.
  const int column = std::max(currentIndex().column(), 0);
  const QModelIndex index = model_->index(line - 1, column);
  // A line outside the model (0, or past the last row) leaves the current cell as it is.
  if (!index.isValid()) return;
  setCurrentIndex(index);
  scrollTo(index);
}

void TGenDrawGrid::Repaint() {
  viewport()->update();
  // The header is a separate widget with its own viewport, so updating the body alone would not
  // redraw the header cells.
  horizontalHeader()->viewport()->update();
}

void TGenDrawGrid::SetOnDrawCell(std::function<void(int32_t, int32_t, const TRect&, uint32_t)> handler) {
  onDrawCell_ = std::move(handler);
  Repaint();
}

void TGenDrawGrid::DrawCell(QPainter* painter, int32_t column, int32_t line, const QRect& rect) {
  if (!onDrawCell_) return;
  painter_ = painter;
  // save and restore stop the pen and brush that the handler sets from carrying over into the
  // view's painting of the next cell.
  painter->save();
  // The handler gets the cell rectangle with exclusive edges, and 0 as its last argument.
  onDrawCell_(column, line, ToRect(rect), 0);
  painter->restore();
  painter_ = nullptr;
}

QString TGenDrawGrid::CellText(const TGenCell& cell) {
  // A positive code page converts the 8-bit text through that page; otherwise the text goes
  // through UiString.
  return cell.CodePage > 0 ? ToQString(cell.Text, cell.CodePage) : UiString(cell.Text);
}

void TGenDrawGrid::PaintCell(int32_t /*column*/, int32_t line, const TRect& rect, const TGenCell& cell) {
  // Outside DrawCell painter_ is null, so a call made at any other time draws nothing.
  if (painter_ == nullptr || cell.Empty) return;
  if (line == 0) {
    PaintHeaderCell(ToQRect(rect), cell);
  } else {
    PaintRowCell(ToQRect(rect), cell);
  }
}

void TGenDrawGrid::PaintHeaderCell(const QRect& rect, const TGenCell& cell) {
  QRect textRect = rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
  if (cell.SortMarker) {
    // A small triangle pointing down, centred in the first pixels.
    const int mid = rect.top() + rect.height() / 2;
    // With kSortMarkerWidth 10 the corners are at left+2 and left+8 two pixels above the middle
    // and at left+5 three pixels below it, and the text then starts at left+12.
    const QPoint points[3] = {QPoint(rect.left() + 2, mid - 2), QPoint(rect.left() + kSortMarkerWidth - 2, mid - 2),
                              QPoint(rect.left() + kSortMarkerWidth / 2, mid + 3)};
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(palette().color(QPalette::ButtonText));
    painter_->drawPolygon(points, 3);
    textRect.setLeft(rect.left() + kSortMarkerWidth + kTextMargin);
  }
  painter_->setPen(palette().color(QPalette::ButtonText));
  painter_->drawText(textRect, AlignmentOf(cell.Align).toInt(), CellText(cell));
}

void TGenDrawGrid::PaintRowCell(const QRect& rect, const TGenCell& cell) {
  // Unmarked rows use fixed white and black instead of the palette; only a marked row takes the
  // highlight colours.
  QColor background = Qt::white;
  QColor text = Qt::black;
  if (cell.Marked) {
    background = palette().color(QPalette::Active, QPalette::Highlight);
    text = palette().color(QPalette::Active, QPalette::HighlightedText);
  }
  // A failed parse shows whether the row is marked or not.
  if (cell.ErrorBackground) background = Qt::red;
  painter_->fillRect(rect, background);
  painter_->setPen(text);
  painter_->drawText(rect.adjusted(kTextMargin, 0, -kTextMargin, 0), AlignmentOf(cell.Align).toInt(),
                     CellText(cell));
}

void TGenDrawGrid::UpdateRowHeight() {
  const int height = fontMetrics().height() + 2;
  // A minimum of 1 lets a small font give rows lower than the style's minimum section size.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(height);
}

void TGenDrawGrid::keyPressEvent(QKeyEvent* event) {
  // Ctrl+Space is accepted even without a handler, so QTableView never acts on it.
  if (event->key() == Qt::Key_Space && (event->modifiers() & Qt::ControlModifier) != 0) {
    if (onToggleKey_) onToggleKey_();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void TGenDrawGrid::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  // The base class applies the new font first, so fontMetrics() already reflects it.
  if (event->type() == QEvent::FontChange) UpdateRowHeight();
}

TGenGridHeader::TGenGridHeader(TGenDrawGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {}

void TGenGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  painter->save();
  painter->fillRect(rect, palette().color(QPalette::Button));
  painter->setPen(palette().color(QPalette::Mid));
  painter->drawLine(rect.topRight(), rect.bottomRight());
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  // The painter is restored before the handler draws, so the handler starts from the view's own
  // pen and brush.
  painter->restore();
  grid_->DrawCell(painter, logicalIndex, 0, rect);
}
