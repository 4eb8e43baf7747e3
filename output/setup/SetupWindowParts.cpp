/*
 * Helpers shared by the set-up windows: factories that create named widgets parented to the
 * window, the lookup of program-folder files, the rounding of spin-edit values, and wrappers that
 * turn an exception from a window command into an error box.
 */
#include "output/setup/SetupWindowParts.h"

#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/SpinEdit.h"
#include "platform/paths/StoredPath.h"

TSpinEdit* MakeSetupEdit(QWidget* parent, const char* name, double low, double high, int decimals, double step) {
  auto* edit = new TSpinEdit(parent);
  edit->setObjectName(name);
  edit->setDecimals(decimals);
  edit->setRange(low, high);
  edit->setSingleStep(step);
  return edit;
}

QPushButton* MakeSetupButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // With auto-default off, Enter does not go to whichever button has focus; only a button made
  // default explicitly, such as OK, reacts to it.
  button->setAutoDefault(false);
  return button;
}

QLabel* MakeSetupLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

std::filesystem::path ProgramFile(std::string_view stored) {
  // When ConfinedStoredPath gives no value, the plain join of the program folder and the stored
  // name is used instead.
  return ConfinedStoredPath(ProgramFolder(), stored).value_or(ProgramFolder() / std::string(stored));
}

int32_t RoundedEdit(const TSpinEdit* edit, double factor) {
  if (edit->IsEmpty()) return 0;
  // factor converts units before rounding; for example, 1.2 with factor 10 gives 12.
  return static_cast<int32_t>(std::nearbyint(edit->Value() * factor));
}

void RunShowingErrors(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
}

bool PreparedForShowing(const std::function<void()>& formShow) {
  bool prepared = false;
  RunShowingErrors([&] {
    formShow();
    // Set only after formShow returns normally, so a throw leaves it false.
    prepared = true;
  });
  return prepared;
}
