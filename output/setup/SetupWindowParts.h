// Small pieces the set-up windows share: named widgets and the program
// folder's files they read.
#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

class QLabel;
class QPushButton;
class QWidget;
class TSpinEdit;

TSpinEdit* MakeSetupEdit(QWidget* parent, const char* name, double low, double high, int decimals, double step);
QPushButton* MakeSetupButton(QWidget* parent, const char* name, const QString& caption);
QLabel* MakeSetupLabel(QWidget* parent, const char* name, const QString& caption);

// A file of the program folder named in stored form ("imgs\sys\gear.bmp").
std::filesystem::path ProgramFile(std::string_view stored);

// Nearest integer, halves to even; an empty edit counts as 0.
int32_t RoundedEdit(const TSpinEdit* edit, double factor = 1.0);

// Runs a command of a window; an error it raises is shown in the default
// error box and the window stays as it is.
void RunShowingErrors(const std::function<void()>& command);

// Prepares a window for showing (its FormShow); answers false, with the
// error shown in the default error box, when that failed and the window is
// not to be shown.
bool PreparedForShowing(const std::function<void()>& formShow);
