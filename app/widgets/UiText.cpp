/*
 * Converts language texts to Qt strings and back through the loaded language's code page, and
 * gives windows their language font and background colours.
 */
#include "app/widgets/UiText.h"

#include <QApplication>
#include <QColor>
#include <QWidget>

#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"

QString UiText(int32_t number) { return UiString(LangText(number)); }

int UiCodePage() {
  constexpr int kEnglish = 2;
  return CodePageOfLanguage(IsLanguageNumber(CurrentLanguage) ? CurrentLanguage : kEnglish);
}

QString UiString(std::string_view bytes) { return ToQString(bytes, UiCodePage()); }

std::string ModelText(const QString& text) { return FromQString(text, UiCodePage()); }

std::vector<std::vector<QString>> UiTextsOfEveryLanguage(const std::vector<int32_t>& numbers) {
  std::vector<std::vector<QString>> texts(numbers.size());
  for (const TLanguageTexts& language : LangTextsOfEveryLanguage(numbers)) {
    for (size_t i = 0; i < numbers.size(); ++i) {
      // Rows are by number and columns by language, in the order the language texts come; each
      // text is decoded with its own language's code page, not the loaded one.
      texts[i].push_back(ToQString(language.Texts[i], CodePageOfLanguage(language.Language)));
    }
  }
  return texts;
}

QFont LanguageFont() {
  QFont font = QApplication::font();
  if (IsLanguageNumber(CurrentLanguage)) font.setFamily(QString::fromLatin1(LangRow(CurrentLanguage).FontName));
  return font;
}

void SetBackground(QWidget* widget, uint32_t windowsColour, QPalette::ColorRole role) {
  // Red sits in the low byte: 0x00332211 gives red 0x11, green 0x22 and blue 0x33. Auto-fill makes
  // the widget paint the colour behind itself.
  const QColor colour(windowsColour & 0xFF, (windowsColour >> 8) & 0xFF, (windowsColour >> 16) & 0xFF);
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

bool TitleBarsEmpty(int32_t language) { return language >= 6 && language <= 8; }
