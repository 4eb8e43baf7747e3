// Texts between the model's bytes (8-bit in the code page of the job's
// marker texts, line breaks as CR LF) and the editor's Unicode (line breaks
// as "\n").
#pragma once

#include <QString>
#include <string>
#include <string_view>

std::string EditorModelText(const QString& text, int codePage);
QString DisplayText(std::string_view bytes, int codePage);
