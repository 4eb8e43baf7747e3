// The colour box of the dialogs: the sixteen standard colours by name and
// "Custom..." (a colour dialog); a value not in the list gets an item of
// its own. Values are Windows colours ($00BBGGRR).
#pragma once

#include <QComboBox>
#include <cstdint>
#include <functional>

class TColorComboBox : public QComboBox {
 public:
  explicit TColorComboBox(QWidget* parent = nullptr);

  // Called when the user picks a colour (not when SetColorValue sets one).
  std::function<void()> OnChange;

  uint32_t ColorValue() const;
  // Selects the item of that colour, adding one when the list lacks it.
  void SetColorValue(uint32_t colour);

  // The standard colours in the order of the list.
  static int StandardCount();
  static uint32_t StandardColour(int index);

  // Asks the user for a colour; replaced by tests.
  std::function<bool(uint32_t& colour)> AskCustomColour;

 private:
  void Activated(int index);
  int AddColourItem(const QString& name, uint32_t colour);
  int CustomIndex() const;

  int lastIndex_ = 0;
};
