/*
 * Fills a combo box with the screen's font families that pass the option flags, marks TrueType and
 * device faces with a small glyph, and keeps a linked script combo filled with the character sets
 * of the chosen face. Changes flow through DoChange, which is reached from an operator choice
 * (Chosen), from a typed name that matches an item (Typed) or from SetFontName. DoChange refills
 * the script combo and then raises the font combo's OnChange, followed by the script combo's.
 * Reset rebuilds the list after a device, option or system font change and holds back
 * notifications while it restores the face.
 */
#include "app/properties/FontComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <algorithm>

#include "core/settings/LangTable.h"
#include "platform/canvas/FontFiles.h"
#include "platform/canvas/FontList.h"
#include "platform/codepage/CharsetCodePage.h"
#include "platform/codepage/CodePage.h"

namespace {

constexpr int kGlyphLeft = 2;
constexpr int kTextGap = 6;
// Width kept free when an item has no glyph: its name starts at left + 26, while the 16-pixel
// glyph puts names at left + 22.
constexpr int kNoGlyphWidth = 20;
// Script names are cut to their first 32 characters.
constexpr int kScriptNameMax = 32;

// A small glyph: a letter pair in a coloured box.
QPixmap MakeGlyph(const QString& letters, const QColor& colour) {
  // Transparent fill, so only the letters show over the item's highlight or base colour.
  QPixmap pixmap(16, 12);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QFont font = QApplication::font();
  font.setPixelSize(10);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, letters);
  return pixmap;
}

// Draws the font combo's items: glyph, then the face name, in the item's
// own face when the combo asks for it.
class TFontItemDelegate : public QStyledItemDelegate {
 public:
  explicit TFontItemDelegate(TLuFontComboBox* combo) : QStyledItemDelegate(combo), combo_(combo) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    // The item data holds the TrueType bit (4) or the device bit (2); TrueType is tested first, so
    // a face with both bits gets the TrueType mark, and a face with neither gets no mark.
    const int type = index.data(Qt::UserRole).toInt();
    const QPixmap* glyph = (type & 4) != 0   ? &TLuFontComboBox::TrueTypeGlyph()
                           : (type & 2) != 0 ? &TLuFontComboBox::DeviceGlyph()
                                             : nullptr;
    const int glyphWidth = glyph != nullptr ? glyph->width() : kNoGlyphWidth;
    if (glyph != nullptr) {
      const int top = option.rect.top() + (option.rect.height() - glyph->height()) / 2;
      painter->drawPixmap(option.rect.left() + kGlyphLeft, top, *glyph);
    }
    // The painter is shared with the other items, so the font and pen set here are undone by
    // restore.
    painter->save();
    QFont font = option.font;
    const QString name = index.data(Qt::DisplayRole).toString();
    // Only non-symbol faces are drawn in their own face; symbol faces keep the option's font.
    if (combo_->UseFonts() && (type & kNotSymbolFont) != 0) {
      font.setFamily(QString::fromStdString(FaceAlias(name.toStdString())));
    }
    painter->setFont(font);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    QRect textRect = option.rect;
    textRect.setLeft(option.rect.left() + glyphWidth + kTextGap);
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, name);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Every item gets the combo's fixed height, whatever the base delegate would ask for.
    size.setHeight(combo_->ItemHeight());
    return size;
  }

 private:
  TLuFontComboBox* combo_;
};

int DefaultSystemCodePage() { return CodePageOfLanguage(CurrentLanguage); }

}  // namespace

// Owner-drawn combo -------------------------------------------------------------

TLuOwnerDrawComboBox::TLuOwnerDrawComboBox(QWidget* parent) : QComboBox(parent) {
  // activated is emitted only for a choice by mouse or keys, not for setCurrentIndex, so Chosen
  // sees only operator picks.
  connect(this, qOverload<int>(&QComboBox::activated), this, [this] { Chosen(); });
}

void TLuOwnerDrawComboBox::SetStyle(TLuOwnerDrawComboStyle style) {
  style_ = style;
  // Only DropDownList has no edit box, so StyleChanged may see a new line edit.
  setEditable(style != TLuOwnerDrawComboStyle::DropDownList);
  StyleChanged();
}

int TLuOwnerDrawComboBox::ItemHeight() const {
  // Example: a font 15 pixels high gives 16, unless MinItemHeight is larger.
  return std::max(QFontMetrics(font()).height() + 1, MinItemHeight());
}


// Font combo -------------------------------------------------------------------

std::function<int()> TLuFontComboBox::SystemCodePage = DefaultSystemCodePage;

TLuFontComboBox::TLuFontComboBox(QWidget* parent) : TLuOwnerDrawComboBox(parent) {
  setItemDelegate(new TFontItemDelegate(this));
  // A change in the system's fonts rebuilds the list and keeps the face.
  connect(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), &QGuiApplication::fontDatabaseChanged, this,
          [this] { Reset(); });
  PopulateList();
}

const QPixmap& TLuFontComboBox::TrueTypeGlyph() {
  static const QPixmap glyph = MakeGlyph(QStringLiteral("TT"), QColor(0, 64, 160));
  return glyph;
}

const QPixmap& TLuFontComboBox::DeviceGlyph() {
  static const QPixmap glyph = MakeGlyph(QStringLiteral("D"), QColor(128, 0, 0));
  return glyph;
}

// With the 12-pixel glyph this is max(9, 11) = 11.
int TLuFontComboBox::MinItemHeight() const { return std::max(9, TrueTypeGlyph().height() - 1); }

// Each set option can only reject, so foOEMFontsOnly together with foNoOEMFonts rejects every
// face. Example: foNoSymbolFonts with a face in kSymbolCharset returns false.
bool TLuFontComboBox::IsValidFont(TLuFontListOptions options, int charset, bool fixedPitch, int fontType) {
  constexpr int kAnsi = 0;
  constexpr int kOem = 255;
  if ((options & foAnsiOnly) != 0 && charset != kAnsi) return false;
  if ((options & foTrueTypeOnly) != 0 && (fontType & kTrueTypeFontType) == 0) return false;
  if ((options & foFixedPitchOnly) != 0 && !fixedPitch) return false;
  if ((options & foOEMFontsOnly) != 0 && charset != kOem) return false;
  if ((options & foNoOEMFonts) != 0 && charset == kOem) return false;
  if ((options & foNoSymbolFonts) != 0 && charset == kSymbolCharset) return false;
  if ((options & foScalableOnly) != 0 && (fontType & kRasterFontType) != 0) return false;
  return true;
}

// The screen's families; a printer has no fonts of its own here.
void TLuFontComboBox::PopulateList() {
  // Signals are blocked while the list is cleared and refilled; the earlier block state is
  // restored, so an outer blocker stays in force.
  const bool wasBlocked = blockSignals(true);
  clear();
  if (device_ != TLuFontDevice::Printer) {
    for (const TFontFamily& family : FontFamilies()) {
      const QString name = QString::fromStdString(family.Name);
      // A family listed twice is added once, with the first entry's data.
      if (findText(name, Qt::MatchExactly) >= 0) continue;
      if (!IsValidFont(options_, family.Charset(), family.FixedPitch, family.TypeBits)) continue;
      // Example: a TrueType face (bits 4) in a non-symbol charset stores 4 + 256 = 260.
      const int data = family.TypeBits + (family.Charset() != kSymbolCharset ? kNotSymbolFont : 0);
      addItem(name, data);
    }
  }
  setCurrentIndex(-1);
  blockSignals(wasBlocked);
}

QString TLuFontComboBox::FontName() const { return currentText(); }

void TLuFontComboBox::SetFontName(const QString& value) {
  if (value == FontName()) return;
  // MatchFixedString ignores case, so a name in other case selects the listed spelling.
  const int index = findText(value, Qt::MatchFixedString);
  if (index >= 0) {
    setCurrentIndex(index);
  } else if (Style() == TLuOwnerDrawComboStyle::DropDownList) {
    setCurrentIndex(-1);
  } else {
    setCurrentIndex(-1);
    setEditText(value);
  }
  // Reached even when no item matched, so listeners hear of the cleared face.
  DoChange();
}

void TLuFontComboBox::Reset() {
  const QString face = FontName();
  suppressed_ = true;
  // Clears suppressed_ on every way out, including an exception from PopulateList or SetFontName.
  struct Allow {
    bool& flag;
    ~Allow() { flag = false; }
  } allow{suppressed_};
  PopulateList();
  SetFontName(face);
  suppressed_ = false;
  // Notifies only when the face was lost. Example: in DropDownList style, a face that the new
  // options reject leaves FontName empty.
  if (FontName() != face) DoChange();
}

void TLuFontComboBox::SetDevice(TLuFontDevice device) {
  if (device == device_) return;
  device_ = device;
  Reset();
}

void TLuFontComboBox::SetOptions(TLuFontListOptions options) {
  if (options == options_) return;
  options_ = options;
  Reset();
}

void TLuFontComboBox::SetTrueTypeOnly(bool value) {
  SetOptions(value ? static_cast<TLuFontListOptions>(options_ | foTrueTypeOnly)
                   : static_cast<TLuFontListOptions>(options_ & ~foTrueTypeOnly));
}

void TLuFontComboBox::SetUseFonts(bool value) {
  if (value == useFonts_) return;
  useFonts_ = value;
  update();
  if (view() != nullptr) view()->viewport()->update();
}

void TLuFontComboBox::StyleChanged() {
  // Typing in the edit box goes to Typed, which selects only exact matches.
  if (lineEdit() != nullptr) connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { Typed(text); });
}

void TLuFontComboBox::Typed(const QString& text) {
  const int index = findText(text, Qt::MatchFixedString);
  // Partial text, or text that matches the current item, changes nothing and raises no
  // notification.
  if (index < 0 || index == currentIndex()) return;
  setCurrentIndex(index);
  DoChange();
}

void TLuFontComboBox::DoChange() {
  if (suppressed_) return;
  // The scripts are refilled before OnChange, so handlers see the scripts of the new face.
  if (scriptComboBox_ != nullptr) FillScriptComboBox();
  if (OnChange) OnChange(this);
  if (scriptComboBox_ != nullptr && scriptComboBox_->OnChange) scriptComboBox_->OnChange(this);
}

// The scripts of the chosen face, the current language's one preselected.
void TLuFontComboBox::FillScriptComboBox() {
  TLuOwnerDrawComboBox& scripts = *scriptComboBox_;
  // The script combo's handler is detached while its items are replaced and put back afterwards.
  auto onChange = std::move(scripts.OnChange);
  scripts.OnChange = nullptr;
  scripts.clear();
  const QString face = FontName();
  if (!face.isEmpty()) {
    for (const TFontScript& script : FindFontFamily(face.toStdString()).Scripts) {
      // A charset listed twice for one face is added once.
      if (scripts.findData(script.Charset) >= 0) continue;
      scripts.addItem(QString::fromStdString(script.Name.substr(0, kScriptNameMax)), script.Charset);
    }
  }
  scripts.OnChange = std::move(onChange);
  if (face.isEmpty()) return;
  int index = -1;
  try {
    // A fixed code page is used when the hook is empty. CodePageCharset throwing TCharsetError
    // leaves no script selected, as does a face without that charset.
    index = scripts.findData(CodePageCharset(SystemCodePage ? SystemCodePage() : 1252));
  } catch (const TCharsetError&) {
    index = -1;
  }
  scripts.setCurrentIndex(index);
}
