/*
 * A combo box of colour swatches whose item data is the colour value. The custom entry stays last
 * and is told apart by its data of -1, which no colour masked to 24 bits can equal. lastIndex_
 * remembers the last real colour so that a cancelled colour dialog can restore it.
 */
#include "app/widgets/ColorComboBox.h"

#include <QColorDialog>
#include <QPixmap>
#include <iterator>

#include "platform/canvas/CanvasTypes.h"

namespace {

struct StandardColourItem {
  const char* name;
  uint32_t colour;
};

constexpr StandardColourItem kStandard[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080}, {"Green", 0x008000},   {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080}, {"Teal", 0x808000},    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},    {"Lime", 0x00FF00},    {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},   {"White", 0xFFFFFF},
};

constexpr int kCustomMarker = -1;

QPixmap Swatch(uint32_t colour) {
  QPixmap swatch(16, 12);
  swatch.fill(ColorRefToQColor(colour));
  return swatch;
}

bool DialogColour(uint32_t& colour) {
  const QColor chosen = QColorDialog::getColor(ColorRefToQColor(colour));
  // An invalid colour means the dialog was cancelled; the colour is then left unchanged.
  if (!chosen.isValid()) return false;
  colour = MakeColorRef(chosen.red(), chosen.green(), chosen.blue());
  return true;
}

}  // namespace

TColorComboBox::TColorComboBox(QWidget* parent) : QComboBox(parent) {
  for (const StandardColourItem& item : kStandard) AddColourItem(QString::fromLatin1(item.name), item.colour);
  addItem(QStringLiteral("Custom..."), kCustomMarker);
  AskCustomColour = DialogColour;
  connect(this, &QComboBox::activated, this, [this](int index) { Activated(index); });
}

int TColorComboBox::StandardCount() { return static_cast<int>(std::size(kStandard)); }

uint32_t TColorComboBox::StandardColour(int index) { return kStandard[index].colour; }

int TColorComboBox::AddColourItem(const QString& name, uint32_t colour) {
  // Inserting before the custom entry keeps that entry last.
  const int at = CustomIndex() < 0 ? count() : CustomIndex();
  insertItem(at, QIcon(Swatch(colour)), name, static_cast<qlonglong>(colour));
  return at;
}

int TColorComboBox::CustomIndex() const { return findData(kCustomMarker); }

uint32_t TColorComboBox::ColorValue() const {
  // While the custom entry is current, as during the colour dialog, the value is that of the last
  // real colour.
  const int index = currentIndex() == CustomIndex() ? lastIndex_ : currentIndex();
  return static_cast<uint32_t>(itemData(index).toLongLong());
}

void TColorComboBox::SetColorValue(uint32_t colour) {
  // Only the low 24 bits are kept. An unknown colour becomes an item named by its hex value, e.g.
  // 0x123456 gives "$00123456".
  colour &= 0x00FFFFFF;
  int index = findData(static_cast<qlonglong>(colour));
  if (index < 0 || index == CustomIndex()) {
    index = AddColourItem(QStringLiteral("$%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper(), colour);
  }
  lastIndex_ = index;
  setCurrentIndex(index);
}

void TColorComboBox::Activated(int index) {
  if (index == CustomIndex()) {
    uint32_t colour = ColorValue();
    // Without an asker, or when the asker returns false, the previous item is reselected and
    // OnChange is not called.
    if (!AskCustomColour || !AskCustomColour(colour)) {
      setCurrentIndex(lastIndex_);
      return;
    }
    SetColorValue(colour);
  } else {
    lastIndex_ = index;
  }
  if (OnChange) OnChange();
}
