// Widths that show a caption whole in every language: a window's title bar
// and a column title are sized to the longest of the caption's texts.
#pragma once

#include <QString>
#include <vector>

class QFont;
class QHeaderView;

// The width a window needs for the window manager to show the longest of
// titles whole in its title bar (in a bold font like font), beside the
// program's name the title bar adds and the bar's buttons.
int TitleBarWidth(const QFont& font, const std::vector<QString>& titles);

// The width a section of header needs to show the longest of titles whole.
int HeaderSectionWidth(const QHeaderView& header, const std::vector<QString>& titles);
