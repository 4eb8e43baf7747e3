// The owner-drawn combo box and the font combo box built on it: the font
// families with a mark for TrueType and device fonts, and a linked script
// combo that lists the character sets of the chosen face.
#pragma once

#include <QComboBox>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

enum class TLuOwnerDrawComboStyle { DropDown, Simple, DropDownList };

// A combo box with a fixed item height taken from its font, at least 9
// pixels. Simple style is shown as drop-down.
class TLuOwnerDrawComboBox : public QComboBox {
 public:
  explicit TLuOwnerDrawComboBox(QWidget* parent = nullptr);

  TLuOwnerDrawComboStyle Style() const { return style_; }
  void SetStyle(TLuOwnerDrawComboStyle style);
  // The combo's change event (a choice by mouse or keys, or the owner's
  // notification). sender is the combo that raised it.
  std::function<void(QObject* sender)> OnChange;
  // Height of every item, pixels.
  int ItemHeight() const;

 protected:
  // The smallest item height besides the font's.
  virtual int MinItemHeight() const { return 9; }
  // Called after the style changed (an edit box may have come or gone).
  virtual void StyleChanged() {}
  // The operator chose an item with the mouse or the keys.
  virtual void Chosen() {
    if (OnChange) OnChange(this);
  }

 private:
  TLuOwnerDrawComboStyle style_ = TLuOwnerDrawComboStyle::DropDownList;
};

enum class TLuFontDevice { Screen, Printer, Both };

enum TLuFontListOption : uint8_t {
  foAnsiOnly = 1,
  foTrueTypeOnly = 2,
  foFixedPitchOnly = 4,
  foNoOEMFonts = 8,
  foOEMFontsOnly = 16,
  foScalableOnly = 32,
  foNoSymbolFonts = 64,
};
using TLuFontListOptions = uint8_t;

// Item data: the font type bits (1 raster, 2 device, 4 TrueType) plus
// kNotSymbolFont for a face whose charset is not the symbol charset.
constexpr int kNotSymbolFont = 256;

class TLuFontComboBox : public TLuOwnerDrawComboBox {
 public:
  explicit TLuFontComboBox(QWidget* parent = nullptr);

  TLuOwnerDrawComboBox* ScriptComboBox() const { return scriptComboBox_; }
  void SetScriptComboBox(TLuOwnerDrawComboBox* combo) { scriptComboBox_ = combo; }
  TLuFontDevice Device() const { return device_; }
  void SetDevice(TLuFontDevice device);
  // The selected face (the combo's text).
  QString FontName() const;
  void SetFontName(const QString& value);
  TLuFontListOptions Options() const { return options_; }
  void SetOptions(TLuFontListOptions options);
  bool TrueTypeOnly() const { return (options_ & foTrueTypeOnly) != 0; }
  void SetTrueTypeOnly(bool value);
  bool UseFonts() const { return useFonts_; }
  void SetUseFonts(bool value);

  // The list is rebuilt and the face kept (no notification unless the face
  // had to change).
  void Reset();
  // Whether a face of that charset, pitch and type passes the options.
  static bool IsValidFont(TLuFontListOptions options, int charset, bool fixedPitch, int fontType);
  // The charset the script combo preselects: that of the current language's
  // code page. Replaced by tests.
  static std::function<int()> SystemCodePage;

  // The two item glyphs.
  static const QPixmap& TrueTypeGlyph();
  static const QPixmap& DeviceGlyph();

 protected:
  int MinItemHeight() const override;
  void StyleChanged() override;
  void Chosen() override { DoChange(); }

 private:
  void PopulateList();
  void DoChange();
  void FillScriptComboBox();
  void Typed(const QString& text);

  TLuOwnerDrawComboBox* scriptComboBox_ = nullptr;
  TLuFontDevice device_ = TLuFontDevice::Screen;
  TLuFontListOptions options_ = 0;
  bool useFonts_ = false;
  bool suppressed_ = false;
};
