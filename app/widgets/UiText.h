// Language texts and fonts for the windows.
#pragma once

#include <QFont>
#include <QPalette>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

// The window background of the program: red 182, green 236, blue 189
// (12446902 as a Windows colour), and the input-box colour $00E4EEE7.
constexpr uint32_t kWindowColour = 12446902;
constexpr uint32_t kInputColour = 0x00E4EEE7;

// Text of a number in the loaded language, for display.
QString UiText(int32_t number);
// The loaded language's code page (English's before a language is loaded):
// that of the language texts and of the 8-bit texts the windows show.
int UiCodePage();
// 8-bit text in the loaded language's code page, for display.
QString UiString(std::string_view bytes);
// Text as 8-bit text of the model, in the loaded language's code page; a
// character it cannot hold becomes "?". A box whose text is kept goes
// through TFreeText (FreeText.h) instead, which refuses such a text.
std::string ModelText(const QString& text);

// The texts of numbers in every language whose file reads, for sizing a
// caption to the longest of its translations: one list per number.
std::vector<std::vector<QString>> UiTextsOfEveryLanguage(const std::vector<int32_t>& numbers);

// The font of the current language's row (the loaded language's number);
// the application's font when the number has no row.
QFont LanguageFont();

// Background of a window or panel (role Window) or of an input box (role
// Base) from a Windows colour value ($00BBGGRR).
void SetBackground(QWidget* widget, uint32_t windowsColour, QPalette::ColorRole role = QPalette::Window);

// True when the title bars of the windows other than the main window stay
// empty for that language (Russian, Polish, Czech).
bool TitleBarsEmpty(int32_t language);
