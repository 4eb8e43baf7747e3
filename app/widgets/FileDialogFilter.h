// File dialog filters in the stored "description|mask|description|mask"
// form, turned into the name filters of a Qt file dialog.
#pragma once

#include <QString>
#include <QStringList>

// One name filter per description/mask pair: the description without a
// trailing "(...)", then the masks in parentheses separated by blanks, each
// mask with an upper-case twin so that "*.tgn" also finds "X.TGN".
QStringList QtFileFilters(const QString& windowsFilter);
