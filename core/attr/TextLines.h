// Splitting a field's text into the lines the layout draws.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas/CanvasFont.h"

using TTextLines = std::vector<std::string>;

// The pieces between CR LF pairs; a last empty piece is not added. A CR or
// LF alone stays in its line.
TTextLines SplitLines(const std::string& text);
// One character per line; a CR LF pair gives an empty line.
TTextLines SplitVertical(const std::string& text);

// Widths of a character of the measuring font.
using TCharWidths = std::function<AbcWidths(uint8_t)>;

// Breaks text at blanks so that each line is at most width wide. A word
// longer than the width keeps its characters up to and including the first
// that does not fit; the rest of the word is dropped and dropped is set.
// With a character pitch nothing is broken. Reading stops at a zero byte.
TTextLines WrapWords(const std::string& text, int width, int pitch, const TCharWidths& widths, bool& dropped);
