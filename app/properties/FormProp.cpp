#include "app/properties/FormProp.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>
#include <QThread>
#include <QToolButton>

#include "app/widgets/ColorComboBox.h"
#include "app/properties/FontComboBox.h"
#include "app/widgets/MainWindowServices.h"
#include "app/widgets/MainIni.h"
#include "app/widgets/MainWindowMessages.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrMng.h"
#include "core/model/BaseField.h"
#include "core/model/TrPrj.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"
#include "platform/ini/IniFile.h"

namespace {


}  // namespace

// Text boxes ---------------------------------------------------------------------

TPropTextBox::TPropTextBox(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  const int lines = 3;
  setFixedHeight(fontMetrics().lineSpacing() * lines + 2 * frameWidth() + 8);
}

// The raw text, since the plain text turns non-breaking spaces (a symbol
// of the marker texts) into blanks.
QString TPropTextBox::ModelText() const {
  QString text = document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text;
}

void TPropTextBox::SetModelText(const QString& text) {
  if (text == ModelText()) return;
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setPlainText(shown);
}

// Enter and Return go on to the window (its default button); no key makes
// a line break.
void TPropTextBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->ignore();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TPropTextBox::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  if (OnEnter) OnEnter();
}

void TPropTextBox::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  if (OnExit) OnExit();
}

// The window ---------------------------------------------------------------------

TFormProp::TFormProp(QWidget* owner) : TProgramForm(owner, "FormProp") {
  setWindowTitle(QString::fromUtf8("Propriet\u00e0"));
  // The loaded language's font is set before the controls are made, so that
  // they are made in it rather than changed to it: a change of font makes each
  // list box build its drop-down list and lay out every item.
  if (LanguageTexts != nullptr) setFont(LanguageFont());
  FormCreate();
  ListBarCodeFiles();
  try {
    const TIniFile ini(ProgramIniName());
    const TWindowPlacement placement = ReadWindowPlacement(ini, kPropsPlacementSection);
    if (ini.ValueExists(kPropsPlacementSection, "Left") && ini.ValueExists(kPropsPlacementSection, "Top")) {
      move(placement.Left, placement.Top);
    }
  } catch (const std::exception&) {
    // No readable INI file: the window keeps its place.
  }
  AskPictureFile = [this] {
    return QFileDialog::getOpenFileName(
        this, QString(), QString(),
        "All (*.gif *.dib *.jpg *.jpeg *.bmp *.wmf);;CompuServe GIF Image (*.gif);;"
        "Device Independent Bitmap (*.dib);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
        "Bitmaps (*.bmp);;Metafiles (*.wmf)");
  };
  // The defaults buttons follow the selection whenever the application is
  // idle, as the main window's commands do.
  if (auto* dispatcher = QAbstractEventDispatcher::instance(thread())) {
    idleConnection_ = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { ASetAsDefUpdate(); });
  }
  ShowNoJob();
  ASetAsDefUpdate();
}

// The bound job may be gone already (the main window frees the jobs before
// its child windows): it is not touched.
TFormProp::~TFormProp() { disconnect(idleConnection_); }

// The old job's events are cleared only while it still exists: closing the
// current job frees it before the main window binds the next one. The
// handler installed on a job holds a token that dies with the job.
void TFormProp::SetJob(TTrPrj* job) {
  TTrPrj* old = editor_.Job();
  if (old != nullptr && !jobAlive_.expired()) {
    old->OnSelectionChange = nullptr;
    old->OnBeforeSelect = nullptr;
  }
  editor_.SetJob(job);
  jobAlive_.reset();
  if (job != nullptr) {
    auto alive = std::make_shared<bool>(true);
    jobAlive_ = alive;
    job->OnSelectionChange = [this, alive](TTrPrj& sender, bool found, TBaseField* field) {
      SelectionChanged(&sender, found, field);
    };
    job->OnBeforeSelect = [](TTrPrj&) {};
  }
  Refill();
}

// The window never shows another job than the bound one: binding fills it
// from the job's selection at once (the focus stays where it is), and
// without a job it is emptied and disabled.
void TFormProp::Refill() {
  pageControl_->setEnabled(editor_.Job() != nullptr);
  if (editor_.Job() == nullptr) {
    ShowNoJob();
    return;
  }
  const bool armed = FocusArmed;
  FocusArmed = false;
  LoadFromSelection();
  FocusArmed = armed;
}

void TFormProp::ShowNoJob() {
  pageControl_->setEnabled(false);
  {
    TPropEditor::TUpdating updating(editor_);
    LoadControls(TPropValues{});
    ShowPageOfKind(-1);
    brcList_->setCurrentIndex(-1);
    brcRotList_->setCurrentIndex(-1);
    SetTextBoxes(QString());
  }
  EnableEditControls(false);
  for (QToolButton* kind : {btnText_, btnPicture_, btnBarCode_}) kind->setEnabled(false);
  UpdateInfo();
  paintBox_->update();
}

void TFormProp::SelectionChanged(TTrPrj*, bool found, TBaseField* field) {
  LoadFromSelection();
  FocusArmed = true;
  if (found && field != nullptr) main_window::ShowField(field);
  // The main window's commands that depend on the selection follow it.
  main_window::RequestCommandState();
}

void TFormProp::SetLocked(bool value) {
  if (value == locked_) return;
  if (value) {
    EnableEditControls(false);
    locked_ = true;
  } else {
    locked_ = false;
    SelectionChanged(editor_.Job(), false, nullptr);
  }
}

void TFormProp::EnableEditControls(bool value) {
  if (locked_) return;
  for (QWidget* page : {sheetText_, sheetPicture_}) {
    for (QWidget* control : page->findChildren<QWidget*>()) control->setEnabled(value);
  }
  btnConferma_->setEnabled(value);
}

void TFormProp::FocusText() {
  if (!isVisible() || pageControl_->currentWidget() != sheetText_ || !eText_->isEnabled()) return;
  eText_->setFocus(Qt::OtherFocusReason);
  eText_->selectAll();
}

void TFormProp::UpdateInfo() {
  std::string position;
  std::string field;
  if (TTrPrj* job = editor_.Job()) job->SelectionCaption(position, field);
  lInfoLisca_->setText(UiString(position));
  lInfoTessera_->setText(UiString(field));
}

void TFormProp::LoadFromSelection() {
  if (!KeyboardFree) SaveKeyboardLayout();
  const std::optional<TPropValues> values = editor_.LoadFromSelection();
  if (!values) return;
  {
    TPropEditor::TUpdating updating(editor_);
    LoadControls(*values);
    ShowPageOfKind(values->Kind);
    LoadBarCodePage();
    SetTextBoxes(ModelToBox(values->Text));
  }
  if (values->FieldCount == 0) {
    EnableEditControls(false);
    for (QToolButton* kind : {btnText_, btnPicture_, btnBarCode_}) kind->setEnabled(false);
  } else {
    EnableEditControls(true);
  }
  if (FocusArmed) FocusText();
  FocusArmed = false;
  UpdateInfo();
  paintBox_->update();
}

// The controls in their load order.
void TFormProp::LoadControls(const TPropValues& v) {
  eFont_->SetFontName(QString::fromStdString(v.FaceName));
  UpdateTextFont();
  SelectCharset(v.Charset);
  ApplyScriptToText();
  eFSize_->SetValueQuietly(v.Size);
  UpdateSizeHint();
  eFMinSize_->SetValueQuietly(v.MinSize);
  btnAutoFont_->setChecked(v.AutoReduce);
  ShowMinSize(v.AutoReduce);
  eFontCol_->SetColorValue(v.Color);
  cbStyle_->setCurrentIndex(v.StyleIndex);
  eFontWidth_->SetValueQuietly(v.CharWidth);
  eAngle_->SetValueQuietly(v.AngleDegrees);
  eSpHorz_->SetValueQuietly(v.HorzSpacing);
  eSpVert_->SetValueQuietly(v.VertSpacing);
  btnTxVert_->setChecked(v.Vertical);
  if (v.HorzAlign >= 0 && v.HorzAlign <= 2) alignButtons_[v.HorzAlign]->setChecked(true);
  if (v.VertAlign >= 0 && v.VertAlign <= 2) alignButtons_[3 + v.VertAlign]->setChecked(true);
  lPictFile_->setText(QString::fromLocal8Bit(v.PicturePath.c_str()));
  LoadPictureBoxes(v);
  ckFlipHorz_->setChecked(v.MirrorX);
  ckFlipVert_->setChecked(v.MirrorY);
  ckDimField_->setChecked(v.FitToField);
}

void TFormProp::LoadPictureBoxes(const TPropValues& v) {
  pictBoxes_[0]->SetValueQuietly(v.PictureLeft);
  pictBoxes_[1]->SetValueQuietly(v.PictureTop);
  pictBoxes_[2]->SetValueQuietly(v.PictureWidth);
  pictBoxes_[3]->SetValueQuietly(v.PictureHeight);
}

// The page of a kind with its kind button off; the Text page with every
// kind button on when the kinds differ (-1).
void TFormProp::ShowPageOfKind(int kind) {
  QWidget* page = kind == akPicture ? sheetPicture_ : kind == akBarcode ? sheetBarCode_ : sheetText_;
  pageControl_->setCurrentWidget(page);
  btnText_->setEnabled(kind < 0 || page != sheetText_);
  btnPicture_->setEnabled(kind < 0 || page != sheetPicture_);
  btnBarCode_->setEnabled(kind < 0 || page != sheetBarCode_);
}

void TFormProp::SetTextBoxes(const QString& text) {
  boxText_ = text;
  eText_->SetModelText(text);
  eText1_->SetModelText(text);
}

// Messages, showing and docking -------------------------------------------------

void TFormProp::HandlePrivateMessage(int32_t number) {
  switch (number) {
    case UM_REFRESH_TEXTS: ApplyLanguage(); break;
    case UM_PROPS_LOAD_PICTURE: BtnLoadPictClick(); break;
    case UM_PROPS_FOCUS_TEXT: FocusText(); break;
    default: break;
  }
}

// Escape does not hide the docked window, as it would a dialog.
void TFormProp::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  TProgramForm::keyPressEvent(event);
}

void TFormProp::showEvent(QShowEvent* event) {
  main_window::SetPropDockKnown();
  if (width() == 0 || height() == 0) resize(width() == 0 ? SavedWidth : width(), height() == 0 ? SavedHeight : height());
  // A pending position (written on undocking) places the floating window.
  QWidget* floating = isWindow() ? this : nullptr;
  QDockWidget* dock = main_window::PropDock();
  if (dock != nullptr && dock->widget() == this && dock->isFloating()) {
    floating = dock;
  }
  if (floating != nullptr && PendingLeft != 0) floating->move(PendingLeft, floating->y());
  if (floating != nullptr && PendingTop != 0) floating->move(floating->x(), PendingTop);
  PendingLeft = 0;
  PendingTop = 0;
  ApplyColours();
  // The texts of the language loaded since the window was last shown are
  // set before it paints, not when the language's refresh arrives.
  if (textsLanguage_ != CurrentLanguage && LanguageTexts != nullptr) ApplyLanguage();
  if (TitleBarsEmpty(MainWindowLanguage())) setWindowTitle(QString());
  TProgramForm::showEvent(event);
}

void TFormProp::resizeEvent(QResizeEvent* event) {
  TProgramForm::resizeEvent(event);
  if (width() != 0) SavedWidth = width();
  if (height() != 0) SavedHeight = height();
}

// Conferma and the defaults ----------------------------------------------------

void TFormProp::BtnConfermaClick() {
  main_window::SelectNextField();
}

void TFormProp::SetConfirmDefault(bool value) { btnConferma_->setDefault(value); }

bool TFormProp::ConfirmDefault() const { return btnConferma_->isDefault(); }

void TFormProp::ClickConfirm() {
  if (btnConferma_->isDefault() && btnConferma_->isEnabled()) btnConferma_->click();
}

void TFormProp::ASetAsDefUpdate() {
  const bool enabled = editor_.DefaultsEnabled(btnConferma_->isEnabled());
  aSetAsDef_->setEnabled(enabled);
  aRestoreDefaults_->setEnabled(enabled);
  lDefault_->setEnabled(enabled);
}
