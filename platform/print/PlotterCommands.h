// The command bytes of a plotted document in HP-GL or GP-GL: pen changes,
// pen-up moves, pen-down paths and dots, in plotter units. A pen-down
// stroke that starts where the pen stands continues the open path; a path
// is written as one draw command of at most kMaxPathPoints points.
#pragma once

#include <QPoint>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/print/PlotterModels.h"

class TPlotterCommands {
 public:
  static constexpr size_t kMaxPathPoints = 250;

  explicit TPlotterCommands(TPlotterLanguage language);

  // Selects pen number (1 to 8); nothing when it is selected already.
  void SelectPen(int32_t pen);
  // A pen-down line from a to b.
  void Stroke(QPoint a, QPoint b);
  // Pen down and up at p.
  void Dot(QPoint p);
  void NewPage();
  // The document so far with its end commands; the commands end here.
  std::string Finish();

 private:
  void FlushPath();
  void Move(QPoint p);
  static std::string Pair(QPoint p);

  TPlotterLanguage language_;
  std::string bytes_;
  int32_t pen_ = 0;
  std::optional<QPoint> penAt_;
  std::vector<QPoint> path_;
};
