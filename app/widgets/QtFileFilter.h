// File filters are written in the form "text|mask|text|mask" (masks joined
// with ";"); the file dialogs take Qt's form "text (mask mask);;...".
#pragma once

#include <QString>

QString QtFileFilter(const QString& filter);
