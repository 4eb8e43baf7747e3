/*
 * Builds the plotter document as one growing string: pen-down strokes gather in path_ and are
 * written as a single draw command when the pen changes, a move, dot or page break comes, the path
 * reaches kMaxPathPoints, or Finish is called. penAt_ tracks where the pen stands, so a stroke
 * that starts at the last point extends the open path instead of moving first. penAt_ is reset
 * wherever the position is unknown. HP-GL output starts with an initialize command; GP-GL output
 * starts empty.
 */
#include "platform/print/PlotterCommands.h"

namespace {

constexpr char kEtx = '\x03';

}  // namespace

TPlotterCommands::TPlotterCommands(TPlotterLanguage language) : language_(language) {
  if (language_ == TPlotterLanguage::HpGl) bytes_ = "IN;";
}

std::string TPlotterCommands::Pair(QPoint p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }

void TPlotterCommands::SelectPen(int32_t pen) {
  // Returning early for a repeated pen keeps the open path going across primitives of the same
  // colour.
  if (pen == pen_) return;
  FlushPath();
  pen_ = pen;
  bytes_ += language_ == TPlotterLanguage::HpGl ? "SP" + std::to_string(pen) + ";" : "J" + std::to_string(pen) + ",";
  // the next stroke starts with a move of its own
  penAt_.reset();
}

void TPlotterCommands::FlushPath() {
  if (path_.empty()) return;
  if (language_ == TPlotterLanguage::HpGl) {
    bytes_ += "PD";
    for (size_t i = 0; i < path_.size(); ++i) bytes_ += (i > 0 ? "," : "") + Pair(path_[i]);
    bytes_ += ";";
  } else {
    bytes_ += "D";
    for (size_t i = 0; i < path_.size(); ++i) bytes_ += (i > 0 ? "," : "") + Pair(path_[i]);
    // GP-GL ends a draw command with kEtx rather than a separator.
    bytes_ += kEtx;
  }
  path_.clear();
}

void TPlotterCommands::Move(QPoint p) {
  FlushPath();
  bytes_ += language_ == TPlotterLanguage::HpGl ? "PU" + Pair(p) + ";" : "M" + Pair(p) + ",";
  penAt_ = p;
}

void TPlotterCommands::Stroke(QPoint a, QPoint b) {
  if (a == b) return;
  if (penAt_ != a) Move(a);
  path_.push_back(b);
  penAt_ = b;
  if (path_.size() >= kMaxPathPoints) FlushPath();
}

void TPlotterCommands::Dot(QPoint p) {
  FlushPath();
  if (language_ == TPlotterLanguage::HpGl) {
    bytes_ += "PU" + Pair(p) + ";PD;PU;";
  } else {
    bytes_ += "M" + Pair(p) + ",D" + Pair(p) + kEtx;
  }
  penAt_ = p;
}

void TPlotterCommands::NewPage() {
  FlushPath();
  if (language_ == TPlotterLanguage::HpGl) bytes_ += "PU;PG;";
  penAt_.reset();
}

std::string TPlotterCommands::Finish() {
  FlushPath();
  bytes_ += language_ == TPlotterLanguage::HpGl ? std::string("PU;SP0;") : std::string("J0,") + kEtx;
  penAt_.reset();
  pen_ = 0;
  return bytes_;
}
