// The generator window's row list: a table view whose cells the bound
// generator draws through its cell handler. Line 0 is the horizontal
// header, lines 1..n the rows. The view's own selection is off; marks come
// from the rows.
#pragma once

#include <QHeaderView>
#include <QTableView>
#include <functional>

#include "core/generator/GenGrid.h"

class QPainter;
class TGenListModel;

class TGenDrawGrid : public QTableView, public TGenGrid {
 public:
  static constexpr int kColumns = 8;
  // The sort marker sits in the first pixels of the sorted column's header.
  static constexpr int kSortMarkerWidth = 10;

  explicit TGenDrawGrid(QWidget* parent = nullptr);

  int32_t RowCount() const override;
  void SetRowCount(int32_t count) override;
  int32_t CurrentLine() const override;
  void SetCurrentLine(int32_t line) override;
  void Repaint() override;
  void SetOnDrawCell(std::function<void(int32_t, int32_t, const TRect&, uint32_t)> handler) override;
  void PaintCell(int32_t column, int32_t line, const TRect& rect, const TGenCell& cell) override;

  bool HasDrawHandler() const { return static_cast<bool>(onDrawCell_); }
  // What a cell shows: its 8-bit text through its code page.
  static QString CellText(const TGenCell& cell);
  // Calls the draw handler for one cell with painter as the canvas.
  void DrawCell(QPainter* painter, int32_t column, int32_t line, const QRect& rect);
  // The row height from the font: "Wg" plus 2 pixels.
  void UpdateRowHeight();

  // Ctrl+Space in the list.
  void SetOnToggleKey(std::function<void()> handler) { onToggleKey_ = std::move(handler); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void PaintHeaderCell(const QRect& rect, const TGenCell& cell);
  void PaintRowCell(const QRect& rect, const TGenCell& cell);

  TGenListModel* model_;
  std::function<void(int32_t, int32_t, const TRect&, uint32_t)> onDrawCell_;
  std::function<void()> onToggleKey_;
  QPainter* painter_ = nullptr;
};

// The header line of the row list, painted by the grid's draw handler.
class TGenGridHeader : public QHeaderView {
 public:
  explicit TGenGridHeader(TGenDrawGrid* grid);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  TGenDrawGrid* grid_;
};
