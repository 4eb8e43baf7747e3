// The raw command strings the plotter centring window sends, each as a job
// of its own: pen moves, the park at closing and the two test patterns,
// in GP-GL (plotter types 0 and 1) or HP-GL (types 2 to 4). Numbers are
// written in decimal; ETX is the byte 3.
#pragma once

#include <cstdint>
#include <string>

class PlotterCommands {
 public:
  explicit PlotterCommands(int32_t plotterType);

  bool IsHpgl() const { return hpgl_; }

  // The move of the pen to (x, y). In GP-GL the first move after opening or
  // after a test goes out with the select-and-home command before it; the
  // flag records that it went.
  std::string Move(int32_t x, int32_t y, bool& firstMoveSent) const;
  std::string Park() const;

  std::string TestHead() const;
  std::string TestText(int32_t x, int32_t y, const std::string& text) const;
  std::string TestEnd() const;
  // Head, the texts of the pattern round (x0, y0) and end: Test 1 holds
  // one band of 8 texts, Test 2 two bands, 16 texts.
  std::string TestPattern(int test, int32_t x0, int32_t y0) const;

 private:
  std::string Band(int32_t x0, int32_t y0, const std::string& first, const std::string& second) const;

  int32_t type_;
  bool hpgl_;
};
