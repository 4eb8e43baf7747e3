/*
 * Lets the operator try a barcode on sample text. SetBarcode supplies the barcode and its
 * TBarcodeTestRules; the key filter and HoldMaxLength keep the typed text within those rules.
 * Print and Copy take the text only once AcceptedText passes it: Print plays the barcode's
 * metafile on the printer at true size, and Copy asks the barcode to put its picture on the
 * clipboard. Until SetBarcode receives a barcode, both buttons, the key filter and the length trim
 * do nothing.
 */
#include "app/barcodeeditor/FormTest.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <cmath>
#include <exception>
#include <optional>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/FreeText.h"
#include "app/widgets/MainWindowServices.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/UiText.h"
#include "core/barcode/BaseCodBar.h"
#include "core/settings/Beep.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "platform/canvas/Canvas.h"
#include "platform/metafile/MetafilePlayer.h"
#include "platform/print/PrintDocument.h"
#include "platform/print/PrinterObject.h"

TFormTest::TFormTest(QWidget* owner) : QDialog(owner) {
  setObjectName("FormTest");
  // Closing deletes the dialog object itself.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(true);
  auto* grid = new QGridLayout(this);
  lTestw_ = new QLabel(this);
  lTestw_->setObjectName("LTestw");
  eTest_ = new QPlainTextEdit(this);
  eTest_->setObjectName("ETest");
  eTest_->setTabChangesFocus(true);
  eTest_->installEventFilter(this);
  // Catches pasted text, which the key filter never sees.
  connect(eTest_, &QPlainTextEdit::textChanged, this, [this] { HoldMaxLength(); });
  auto button = [this](const char* name) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  };
  butPrint_ = button("ButPrint");
  butCopy_ = button("ButCopy");
  // Copy is the dialog's default button.
  butCopy_->setDefault(true);
  butSetPrinter_ = button("ButSetPrinter");
  butClose_ = button("ButClose");
  connect(butPrint_, &QPushButton::clicked, this, [this] { ButPrintClick(); });
  connect(butCopy_, &QPushButton::clicked, this, [this] { ButCopyClick(); });
  connect(butSetPrinter_, &QPushButton::clicked, this, [this] { ButSetPrinterClick(); });
  connect(butClose_, &QPushButton::clicked, this, [this] { close(); });
  grid->addWidget(lTestw_, 0, 0, 1, 4);
  grid->addWidget(eTest_, 1, 0, 1, 4);
  grid->addWidget(butPrint_, 2, 0);
  grid->addWidget(butCopy_, 2, 1);
  grid->addWidget(butSetPrinter_, 2, 2);
  grid->addWidget(butClose_, 2, 3);
  // The texts and font are set before the size is fixed.
  FormCreate();
  setFixedSize(460, 220);
}

void TFormTest::FormCreate() {
  setFont(LanguageFont());
  setWindowTitle(UiText(6584));
  lTestw_->setText(UiText(6585));
  butClose_->setText(UiText(6586));
  butPrint_->setText(UiText(6587));
  butSetPrinter_->setText(UiText(6588));
  butCopy_->setText(UiText(6589));
  butPrint_->setToolTip(UiText(6590));
  butCopy_->setToolTip(UiText(6591));
}

void TFormTest::showEvent(QShowEvent* event) {
  SetBackground(this, kWindowColour);
  if (TitleBarsEmpty(CurrentLanguage)) setWindowTitle(QString());
  if (const QScreen* screen = QApplication::primaryScreen()) {
    // Centres the dialog on the primary screen's free area; with no screen the position is left as
    // it is.
    move(screen->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
  // Focus goes to the text only after the base class has shown the dialog.
  eTest_->setFocus();
}

void TFormTest::SetBarcode(TBaseCodBar* barcode) {
  // A null barcode is ignored and keeps any earlier barcode and rules.
  if (barcode == nullptr) return;
  barcode_ = barcode;
  rules_ = TBarcodeTestRules(*barcode);
  // Trims text typed under earlier rules to the new maximum.
  HoldMaxLength();
}

// Every typed character, Enter included, goes through the barcode's rules;
// editing and navigation keys pass.
bool TFormTest::eventFilter(QObject* watched, QEvent* event) {
  if (watched == eTest_ && event->type() == QEvent::KeyPress && ETestKeyPress(event)) return true;
  return QDialog::eventFilter(watched, event);
}

bool TFormTest::ETestKeyPress(QEvent* event) {
  const auto* key = static_cast<QKeyEvent*>(event);
  const QString typed = key->text();
  if (barcode_ == nullptr || typed.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
    return false;
  }
  // Only the first code point of the key's text is judged.
  char32_t ch = typed.toUcs4().value(0);
  // Enter from either key is judged as a carriage return.
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) ch = U'\r';
  if ((ch < 0x20 && ch != U'\r') || ch == 0x7F) return false;
  const QTextCursor cursor = eTest_->textCursor();
  // The length the text has before the typed character lands; a selection will be replaced, so 10
  // characters with 3 selected count as 7.
  const auto length = static_cast<int>(eTest_->toPlainText().size() - (cursor.selectionEnd() - cursor.selectionStart()));
  const TTypedChar result = rules_.Typed(ch, length);
  if (result.Beep) MessageBeep(kBeepDefault);
  if (!result.Accept) return true;
  // An unchanged character is left to the edit to insert; a substituted one is inserted here and
  // the original key is swallowed.
  if (result.Char == ch) return false;
  eTest_->insertPlainText(QString::fromUcs4(&result.Char, 1));
  return true;
}

// A pasted text is cut at the maximum length.
void TFormTest::HoldMaxLength() {
  if (barcode_ == nullptr) return;
  const QString text = eTest_->toPlainText();
  // setPlainText raises textChanged again, but the text then fits and that call returns at once.
  if (text.size() <= rules_.MaxLength()) return;
  eTest_->setPlainText(text.left(rules_.MaxLength()));
  // setPlainText leaves the cursor at the start, so it is moved back to the end.
  eTest_->moveCursor(QTextCursor::End);
}

void TFormTest::Message(int32_t text, int32_t caption, int32_t flags) {
  AskUser(UiText(text), UiText(caption), flags, this);
}

// The text in the window language's code page, refused with the characters
// it lacks; then the length check.
std::optional<std::string> TFormTest::AcceptedText() {
  std::optional<std::string> text = TFreeText::Take(eTest_->toPlainText(), this);
  // The length checked is the converted text's size in bytes, not the count of characters in the
  // edit.
  if (text && !rules_.LengthAllowed(static_cast<int>(text->size()))) {
    Message(6582, 1001, MB_OK | MB_ICONSTOP);
    text.reset();
  }
  // Focus returns to the text after either refusal.
  if (!text) eTest_->setFocus();
  return text;
}

void TFormTest::ButPrintClick() {
  if (barcode_ == nullptr) return;
  const std::optional<std::string> text = AcceptedText();
  if (!text) return;
  std::optional<TWmfMetafile> metafile;
  int32_t width = 0;
  int32_t height = 0;
  int16_t error = kBarcodeNoError;
  barcode_->MakeMetafile(metafile, width, height, *text, error);
  // Either an error code or no metafile stops printing, with the error code's message.
  if (error != kBarcodeNoError || !metafile) {
    Message(BarcodeErrorTextNumber(error), 1001, MB_OK | MB_ICONSTOP);
    eTest_->setFocus();
    return;
  }
  // Printing failures are shown in an error box rather than passed up to the caller.
  try {
    PrintMetafile(*metafile, width, height);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
}

// The symbol at true size: its size in 0.01 mm mapped onto the printer's
// pixels through the printable area's size in pixels and millimetres.
void TFormTest::PrintMetafile(const TWmfMetafile& metafile, int32_t width, int32_t height) {
  TPrintDocument document(Printer(), PlotterType, WindowsVersion);
  document.BeginDoc("Bar Code");
  Canvas& canvas = document.Canvas();
  // The saved device context brings back the original mapping once the metafile has played.
  const int level = canvas.SaveDC();
  // Anisotropic mapping scales x and y separately, so each axis gets its own pixels per
  // millimetre.
  canvas.SetMapMode(kMmAnisotropic);
  canvas.SetWindowExt(width, height);
  // Example: 4800 pixels over 203 mm is about 23.645 pixels per mm, so a width of 3000 (30 mm)
  // maps to 709 pixels.
  const double pixelsPerMmX = static_cast<double>(canvas.HorzRes()) / canvas.HorzSizeMm();
  const double pixelsPerMmY = static_cast<double>(canvas.VertRes()) / canvas.VertSizeMm();
  canvas.SetViewportExt(static_cast<int>(std::nearbyint(pixelsPerMmX * width / 100)),
                        static_cast<int>(std::nearbyint(pixelsPerMmY * height / 100)));
  canvas.SetViewportOrg(0, 0);
  MetafilePlayer::PlayWmf(metafile, canvas);
  canvas.RestoreDC(level);
  document.EndDoc();
}

void TFormTest::ButCopyClick() {
  if (barcode_ == nullptr) return;
  const std::optional<std::string> text = AcceptedText();
  if (!text) return;
  int16_t error = kBarcodeNoError;
  // Copy ends with either the error code's message or a confirmation.
  barcode_->CopyMetafilePict(*text, error);
  if (error != kBarcodeNoError) {
    Message(BarcodeErrorTextNumber(error), 1001, MB_OK | MB_ICONSTOP);
    return;
  }
  Message(6583, 1002, MB_OK | MB_ICONINFORMATION);
}

void TFormTest::ButSetPrinterClick() { main_window::RunPrintSetup(Printer(), this); }
