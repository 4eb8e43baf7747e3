// A job's name as the characters it was given: the name is 8-bit text in the
// code page it was written in, which the job keeps beside it, so that the
// job list and every message show the same name in any window language.
#pragma once

#include <QString>

class TTrPrj;

QString JobNameText(const TTrPrj& job);
// The characters that keep name from being a job's name: none when a code
// page holds all of it; else those no code page holds, or, when each of
// them has one, those the window language's code page lacks.
QString JobNameRefused(const QString& name);
// Names the job: in the window language's code page, or, when that lacks a
// character of name, in the first script's code page that holds it all.
// A name no code page holds (JobNameRefused) is the caller's to refuse; it
// would be named in the window language's code page with "?" for what it
// lacks.
void SetJobName(TTrPrj& job, const QString& name);
