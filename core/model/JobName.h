// A job's name as the characters it was given: the name is 8-bit text in the
// code page it was written in, which the job keeps beside it, so that the
// job list and every message show the same name in any window language.
#pragma once

#include <QString>

class TTrPrj;

QString JobNameText(const TTrPrj& job);
// Names the job: in the window language's code page, or, when that lacks a
// character of name, in the first script's code page that holds it all.
void SetJobName(TTrPrj& job, const QString& name);
