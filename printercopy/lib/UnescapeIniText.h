// Turns the backslash sequences of an INI text into the characters they
// stand for; "\n" and "\r" each become CR LF.
#pragma once

#include <QString>

QString UnescapeIniText(const QString& text);
