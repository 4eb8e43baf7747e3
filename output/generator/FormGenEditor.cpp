// The generator window's row editor: fields to values and back, keyboard
// and focus, the symbol picker, confirming a row and modify mode.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QValidator>
#include <cmath>
#include <iterator>

#include "app/widgets/FormMessageBox.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/UiText.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/generator/GenTextFunctions.h"
#include "core/settings/GlobalSettings.h"
#include "output/generator/EditorText.h"
#include "output/generator/FormGen.h"
#include "app/widgets/SymbolPictures.h"

namespace {

// Colours of the field with the focus ($FFFF00, aqua) and of the others.
const QColor kFocusColour(0, 255, 255);
const QColor kFieldColour(255, 255, 255);

// Turns the letters of the group to upper case as they are typed.
class TUpperCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Turns only ASCII a to z into A to Z, in place, and leaves accented and other letters as they
  // are. It always answers Acceptable, so no keystroke is ever refused.
  State validate(QString& input, int&) const override {
    for (QChar& c : input) {
      if (c >= QChar('a') && c <= QChar('z')) c = QChar(c.unicode() - 'a' + 'A');
    }
    return Acceptable;
  }
};

// Converts a line edit's text into model text with EditorModelText, using the code page it is
// given.
std::string LineText(const QLineEdit* edit, int codePage) { return EditorModelText(edit->text(), codePage); }

// Only widgets have a palette, so any other object is skipped. The Base role is the background
// behind the typed text, so this recolours the typing area and not the frame.
void SetColour(QObject* field, const QColor& colour) {
  auto* widget = qobject_cast<QWidget*>(field);
  if (widget == nullptr) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, colour);
  widget->setPalette(palette);
}

// A spin box's own line edit stands for the spin box.
QObject* EditorFieldOf(QObject* watched) {
  // A spin box's inner line edit is the one that gets keys and focus. Mapping it to its parent
  // spin box lets EditorKey, EditorFocusIn and the colouring treat both as one field.
  if (watched != nullptr && qobject_cast<QAbstractSpinBox*>(watched->parent()) != nullptr) return watched->parent();
  return watched;
}

// The memo's text as typed: toPlainText would turn character 160 (one of
// the symbols) into a blank.
QString MemoText(const QPlainTextEdit* memo) {
  QString text = memo->document()->toRawText();
  // toRawText keeps Unicode paragraph and line separators, so both are turned into '\n' to match
  // the breaks typed with Ctrl+Enter.
  text.replace(QChar::ParagraphSeparator, QChar('\n'));
  text.replace(QChar::LineSeparator, QChar('\n'));
  return text;
}

// The memo's text without blanks and control characters at both ends, as
// the generator trims a row's texts (character 160 stays).
QString TrimmedMemoText(const QPlainTextEdit* memo) {
  const QString text = MemoText(memo);
  // Every code up to 32 counts as blank, so the space and all control characters are trimmed. 160
  // is above that, so it stays. Example: "\t AB \n" becomes "AB".
  const auto blank = [](QChar c) { return c.unicode() <= ' '; };
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}


// Both the main Return key and the keypad Enter key count as Enter.
bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

// Sets the group's upper-case validator and puts this window's eventFilter on every editor field.
// It also sends each field's change signal to EditorChanged, tagged with that field.
void TFormGen::ConnectEditor() {
  eGruppo_->setValidator(new TUpperCaseValidator(eGruppo_));
  for (QWidget* field : std::initializer_list<QWidget*>{ePartenza_, eArrivo_, eRipetiz_, eStep_, eGruppo_, cbDec_,
                                                        eTest1_, eTest2_, eRif_}) {
    field->installEventFilter(this);
  }
  // The text boxes take their clicks in their viewports.
  ePartenza_->viewport()->installEventFilter(this);
  eArrivo_->viewport()->installEventFilter(this);
  // A spin box's keys and focus arrive at its inner line edit, so the filter is put there;
  // EditorFieldOf maps them back to the box.
  for (QAbstractSpinBox* box : std::initializer_list<QAbstractSpinBox*>{eRipetiz_, eStep_}) {
    if (auto* edit = box->findChild<QLineEdit*>()) edit->installEventFilter(this);
  }
  // changed(field) builds one slot per field and captures the field, so EditorChanged learns which
  // value moved.
  auto changed = [this](TGenEditorField field) { return [this, field] { EditorChanged(field); }; };
  connect(ePartenza_, &QPlainTextEdit::textChanged, this, changed(TGenEditorField::StartText));
  connect(eArrivo_, &QPlainTextEdit::textChanged, this, changed(TGenEditorField::EndText));
  connect(eRipetiz_, &QSpinBox::valueChanged, this, changed(TGenEditorField::Copies));
  connect(eStep_, &QDoubleSpinBox::valueChanged, this, changed(TGenEditorField::Step));
  connect(eGruppo_, &QLineEdit::textChanged, this, changed(TGenEditorField::Group));
  connect(cbDec_, &QComboBox::currentIndexChanged, this, changed(TGenEditorField::Numbering));
  connect(ckInvertSxDx_, &QCheckBox::toggled, this, changed(TGenEditorField::InvertLeftRight));
  connect(ckCable_, &QCheckBox::toggled, this, changed(TGenEditorField::Swap));
  connect(eTest1_, &QLineEdit::textChanged, this, changed(TGenEditorField::Head1));
  connect(eTest2_, &QLineEdit::textChanged, this, changed(TGenEditorField::Head2));
  connect(eRif_, &QLineEdit::textChanged, this, changed(TGenEditorField::Reference));
  // activated is emitted only when the user picks an item, so setting the index from code inserts
  // nothing.
  connect(cbSymbols_, &QComboBox::activated, this, [this](int index) { InsertSymbol(index); });
  connect(btnConferma_, &QPushButton::clicked, this, [this] { ConfirmRow(); });
  connect(btnChiudi_, &QPushButton::clicked, this, [this] { BtnHideModClick(); });
}

// The row the editor's texts go into: in modify mode the first marked row,
// else a new one (none).
const TGenRec* TFormGen::EditorTargetRow() const {
  TGenMng* generator = state_->Generator();
  // Without a generator, or in any mode other than modify, there is no target row. In modify mode
  // the scan returns the lowest-indexed marked row, or nullptr when none is marked.
  if (generator == nullptr || state_->EditMode != TGenWindowState::emModify) return nullptr;
  for (int32_t i = 0; i < generator->RowCount(); ++i) {
    if (generator->Row(i)->Marked) return generator->Row(i);
  }
  return nullptr;
}

TRowTextPlan TFormGen::EditorPlan() const {
  TGenMng* generator = state_->Generator();
  // Without a generator the plan refuses nothing and uses the window's own text code page.
  if (generator == nullptr) return TRowTextPlan{{}, -1, TextCodePage()};
  return PlanRowTexts(*generator, EditorTargetRow(),
                      {MemoText(ePartenza_), MemoText(eArrivo_), eGruppo_->text(), eTest1_->text(), eTest2_->text(),
                       eRif_->text()});
}

// False, after the message, when no script of the markers' face holds the
// editor's texts.
bool TFormGen::EditorTextsHeld() {
  const TRowTextPlan plan = EditorPlan();
  // When the plan is Ok the texts fit and no message is shown.
  if (plan.Ok()) return true;
  TellUnheldCharacters(plan.Refused, this);
  return false;
}

TGenEditorValues TFormGen::ReadEditor() const {
  const TRowTextPlan plan = EditorPlan();
  // All texts are converted with the plan's code page, so the bytes match the script chosen for
  // the target row.
  const int codePage = plan.CodePage;
  TGenEditorValues values;
  values.CodePage = codePage;
  values.Charset = plan.Charset;
  values.StartText = EditorModelText(MemoText(ePartenza_), codePage);
  values.EndText = EditorModelText(MemoText(eArrivo_), codePage);
  // An empty spin box text gives no value (nullopt) instead of the box's current number;
  // WriteEditor turns nullopt back into 1.
  values.Copies = eRipetiz_->cleanText().trimmed().isEmpty() ? std::nullopt : std::optional<int32_t>(eRipetiz_->value());
  values.Step = eStep_->cleanText().trimmed().isEmpty() ? std::nullopt : std::optional<double>(eStep_->value());
  values.Group = LineText(eGruppo_, codePage);
  values.NumberingItem = cbDec_->currentIndex();
  values.InvertLeftRight = ckInvertSxDx_->isChecked();
  values.Swap = ckCable_->isChecked();
  values.Head1 = LineText(eTest1_, codePage);
  values.Head2 = LineText(eTest2_, codePage);
  values.Reference = LineText(eRif_, codePage);
  // isVisibleTo(this) tests the panel's own visibility inside the window, so the flag is right
  // even while the window itself is hidden.
  values.Error = panelError_->isVisibleTo(this);
  return values;
}

void TFormGen::WriteEditor(const TGenEditorValues& values) {
  // Filling is saved and restored rather than cleared, so an outer fill keeps its flag. While
  // Filling is set, EditorChanged skips its modify-mode text check for the signals these setters
  // fire.
  const bool filling = state_->Filling;
  state_->Filling = true;
  ePartenza_->setPlainText(DisplayText(values.StartText, TextCodePage()));
  eArrivo_->setPlainText(DisplayText(values.EndText, TextCodePage()));
  eRipetiz_->setValue(values.Copies.value_or(1));
  eStep_->setValue(values.Step.value_or(1.0));
  eGruppo_->setText(DisplayText(values.Group, TextCodePage()));
  cbDec_->setCurrentIndex(values.NumberingItem);
  ckInvertSxDx_->setChecked(values.InvertLeftRight);
  ckCable_->setChecked(values.Swap);
  eTest1_->setText(DisplayText(values.Head1, TextCodePage()));
  eTest2_->setText(DisplayText(values.Head2, TextCodePage()));
  eRif_->setText(DisplayText(values.Reference, TextCodePage()));
  state_->Filling = filling;
}

void TFormGen::ShowRow(const TGenRec& row) {
  const TGenEditorValues values = TGenRowEditorLogic::ShowRow(row);
  // Records the code page the shown row's texts are held in; it is 0 without a generator.
  shownCodePage_ = state_->Generator() != nullptr ? RowTextCodePage(*state_->Generator(), &row) : 0;
  WriteEditor(values);
  // The two check boxes are editable only while UseNewGen is nonzero.
  ckInvertSxDx_->setEnabled(UseNewGen != 0);
  ckCable_->setEnabled(UseNewGen != 0);
  panelError_->setVisible(values.Error);
}

void TFormGen::ClearEditor() {
  // The cleared values come from TGenRowEditorLogic and start from the current ones. The shown
  // code page goes back to 0.
  TGenEditorValues cleared = TGenRowEditorLogic::ClearEditor(ReadEditor());
  shownCodePage_ = 0;
  WriteEditor(cleared);
}

void TFormGen::ConfirmRow() {
  // Browse and modify mode skip this check. In other modes, texts that no script can hold stop the
  // confirm after the message.
  if (state_->EditMode != TGenWindowState::emBrowse && state_->EditMode != TGenWindowState::emModify &&
      !EditorTextsHeld()) {
    return;
  }
  const TGenConfirmResult result = editor_->ConfirmRow(ReadEditor());
  if (result == TGenConfirmResult::Ignored) return;
  if (result == TGenConfirmResult::Refused) {
    // On a refused row, the end text is selected and focused so it can be typed again.
    eArrivo_->selectAll();
    eArrivo_->setFocus();
    return;
  }
  // Filling is raised while the end text is cleared, so that change skips the modify-mode check in
  // EditorChanged.
  state_->Filling = true;
  eArrivo_->clear();
  ePartenza_->selectAll();
  state_->Filling = false;
  // The focus moves after Filling is lowered. The start box's text is already selected, ready for
  // the next row.
  ePartenza_->setFocus();
}

// The symbol's byte is shown in the code page the editor's texts are to be
// written in, so that the row gets that byte; the letters typed stay as
// they are.
void TFormGen::InsertSymbol(int index) {
  // An index out of range, such as -1, does nothing.
  if (index < 0 || index >= static_cast<int>(kGeneratorSymbols.size())) return;
  // EditorFocusIn sets LastMemoStart, so the symbol goes into whichever memo had the focus last.
  QPlainTextEdit* memo = state_->LastMemoStart ? ePartenza_ : eArrivo_;
  const TRowTextPlan plan = EditorPlan();
  // If the plan refuses the texts, the window's text code page is used instead.
  const int codePage = plan.Ok() ? plan.CodePage : TextCodePage();
  const std::string symbol(1, static_cast<char>(kGeneratorSymbols[static_cast<size_t>(index)]));
  // The symbol is added at the end and not at the caret. The memo's whole text is replaced, which
  // fires textChanged and so EditorChanged.
  memo->setPlainText(MemoText(memo) + DisplayText(symbol, codePage));
  // Clearing SelectAllOnEnter makes the coming focus-in put the caret at the end instead of
  // selecting all. EditorFocusIn then sets the flag back to true.
  state_->SelectAllOnEnter = false;
  memo->setFocus();
  memo->moveCursor(QTextCursor::End);
}

void TFormGen::EditorChanged(TGenEditorField field) {
  // A refused text in modify mode: the rows keep theirs and the editor shows
  // the first marked row again.
  if (!state_->Filling && state_->EditMode == TGenWindowState::emModify && !EditorTextsHeld()) {
    if (const TGenRec* row = EditorTargetRow()) ShowRow(*row);
    return;
  }
  // Only the start and end texts drive the error panel. For every other field, ApplyChange's
  // answer is not used here.
  const std::optional<bool> failed = editor_->ApplyChange(field, ReadEditor());
  if (failed.has_value() && (field == TGenEditorField::StartText || field == TGenEditorField::EndText)) {
    panelError_->setVisible(*failed);
  }
}

bool TFormGen::eventFilter(QObject* watched, QEvent* event) {
  // Keys and focus work on the field, but the mouse cases pass the raw watched object, because
  // EntryClick compares it with a memo's viewport.
  QObject* field = EditorFieldOf(watched);
  switch (event->type()) {
    case QEvent::KeyPress:
      if (EditorKey(field, static_cast<QKeyEvent*>(event))) return true;
      break;
    case QEvent::FocusIn: EditorFocusIn(field, static_cast<QFocusEvent*>(event)->reason()); break;
    case QEvent::FocusOut:
      // If focus leaves before the click's press arrives, the pending click guard is dropped.
      if (field == clickedMemo_) clickedMemo_ = nullptr;
      SetColour(field, kFieldColour);
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      if (EntryClick(watched, event->type())) return true;
      break;
    default: break;
  }
  // Events the editor has not used up go on to the base class filter.
  return TProgramForm::eventFilter(watched, event);
}

// Answers true for a key the editor has used up.
bool TFormGen::EditorKey(QObject* watched, QKeyEvent* key) {
  // Page Down confirms the row from any filtered field.
  if (key->key() == Qt::Key_PageDown) {
    ConfirmRow();
    return true;
  }
  if (!IsEnter(key)) return false;
  const bool memo = watched == ePartenza_ || watched == eArrivo_;
  // Ctrl+Enter puts a line break into a memo. A plain Enter never reaches the memo; it moves the
  // focus instead.
  if (memo && (key->modifiers() & Qt::ControlModifier) != 0) {
    qobject_cast<QPlainTextEdit*>(watched)->insertPlainText(QStringLiteral("\n"));
    return true;
  }
  // Enter on the reference field, the last one, goes to Confirm only in new mode. In other modes
  // the key is used up and the focus stays.
  if (watched == eRif_) {
    if (state_->EditMode == TGenWindowState::emNew) btnConferma_->setFocus();
    return true;
  }
  FocusNextEditorField(watched);
  return true;
}

void TFormGen::FocusNextEditorField(QObject* watched) {
  // Same order as the fields in ConnectEditor, without the check boxes. The loop stops before the
  // last entry, so eRif_ has no next field, and an unknown object moves nothing.
  QWidget* const order[] = {ePartenza_, eArrivo_, eRipetiz_, eStep_, eGruppo_, cbDec_, eTest1_, eTest2_, eRif_};
  for (size_t i = 0; i + 1 < std::size(order); ++i) {
    if (order[i] == watched) {
      order[i + 1]->setFocus();
      return;
    }
  }
}

void TFormGen::EditorFocusIn(QObject* watched, Qt::FocusReason reason) {
  SetColour(watched, kFocusColour);
  if (watched != ePartenza_ && watched != eArrivo_) return;
  auto* memo = qobject_cast<QPlainTextEdit*>(watched);
  // Remembers which memo InsertSymbol should write into.
  state_->LastMemoStart = watched == ePartenza_;
  // Entering an empty end box fills it with the trimmed start text. A row whose end equals its
  // start then needs no retyping.
  if (watched == eArrivo_ && TrimmedMemoText(eArrivo_).isEmpty()) eArrivo_->setPlainText(TrimmedMemoText(ePartenza_));
  if (state_->SelectAllOnEnter) {
    memo->selectAll();
    // A click gives the focus before its press reaches the box, which
    // would put the caret where it was clicked.
    clickedMemo_ = reason == Qt::MouseFocusReason ? memo : nullptr;
  } else {
    memo->moveCursor(QTextCursor::End);
    state_->SelectAllOnEnter = true;
  }
}

bool TFormGen::EntryClick(QObject* watched, QEvent::Type type) {
  if (type == QEvent::MouseButtonPress) {
    // The press is swallowed only when it lands on the viewport of the memo that just took mouse
    // focus and selected all. This keeps the selection. The viewport is remembered so the same
    // click's moves and release are swallowed too.
    entryClick_ = clickedMemo_ != nullptr && watched == clickedMemo_->viewport() ? watched : nullptr;
    clickedMemo_ = nullptr;
    return entryClick_ != nullptr;
  }
  if (watched != entryClick_) return false;
  // The release ends the swallowed click; any later event passes through.
  if (type == QEvent::MouseButtonRelease) entryClick_ = nullptr;
  return true;
}
