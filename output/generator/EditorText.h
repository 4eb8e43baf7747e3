// Texts between the model's bytes (current language's code page, line
// breaks as CR LF) and the editor's Unicode (line breaks as "\n").
#pragma once

#include <QString>
#include <string>
#include <string_view>

std::string EditorModelText(const QString& text);
QString DisplayText(std::string_view bytes);
