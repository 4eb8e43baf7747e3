/*
 * Builds a fixed-size dialog with eight flag buttons on a three-column grid, centred on the
 * primary screen. Each button stores its language number in chosen_ and closes the dialog with
 * result 1. showEvent only sets the background and may blank the title.
 */
#include "app/mainwindow/FormFlags.h"

#include <QApplication>
#include <QScreen>
#include <QToolButton>

#include "app/widgets/FlagPictures.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/settings/DesignCaptions.h"

namespace {
constexpr int kButtonWidth = 107;
constexpr int kButtonHeight = 104;
constexpr int kGap = 10;
}  // namespace

TFormFlags::TFormFlags(QWidget* owner) : QDialog(owner) {
  setObjectName("FormFlags");
  setWindowTitle(design_caption::kChooseLanguage);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The grid needs 347 by 338 pixels: columns start at 10, 125 and 240, rows at 10, 122 and 234,
  // each cell being 107 by 104.
  setFixedSize(362, 346);
  MakeButton("BtnIt", 1, 0, 0);
  MakeButton("BtnEn", 2, 1, 0);
  MakeButton("BtnFr", 3, 2, 0);
  MakeButton("BtnEs", 4, 0, 1);
  MakeButton("BtnDe", 5, 1, 1);
  MakeButton("BtnRu", 6, 2, 1);
  // The third row holds only two buttons, in columns 0 and 1.
  MakeButton("SpeedButton1", 7, 0, 2);
  MakeButton("SpeedButton2", 8, 1, 2);
  if (const QScreen* screen = QApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

QToolButton* TFormFlags::MakeButton(const char* name, int32_t language, int column, int row) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setGeometry(kGap + column * (kButtonWidth + 8), kGap + row * (kButtonHeight + 8), kButtonWidth,
                      kButtonHeight);
  button->setIconSize(QSize(kButtonWidth - 16, kButtonHeight - 40));
  // The flag is drawn at the icon size, 91 by 64, leaving room inside the button.
  button->setIcon(FlagPicture(language, kButtonWidth - 16, kButtonHeight - 40));
  // The language is captured by value, so each button keeps its own number.
  connect(button, &QToolButton::clicked, this, [this, language] {
    chosen_ = language;
    done(1);
  });
  return button;
}

void TFormFlags::showEvent(QShowEvent* event) {
  SetBackground(this, kWindowColour);
  if (TitleBarsEmpty(MainWindowLanguage())) setWindowTitle(QString());
  QDialog::showEvent(event);
}
