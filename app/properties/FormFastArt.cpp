/*
 * Edits a strip field's marker list through a two-column grid (width in pitches, text), a pitch
 * box and a header line. TFastArtModel reads the bound collection, where item 0 holds the strip
 * settings and items 1 onward are markers, so grid row n shows item n. It also converts each
 * marker's bytes to and from text in the code page of that marker's own script. TFormFastArt
 * writes the grid's edits into those items through the grid callbacks, recomputes the free length
 * after each change, and grows or shrinks the visible rows so they end at the first empty marker.
 * SetCustomization must run before the dialog is shown, and the updating_ flag keeps handlers from
 * writing back while it or Reset fills the controls.
 */
#include "app/properties/FormFastArt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/widgets/FormMessageBox.h"
#include "app/widgets/LuDrawGrid.h"
#include "app/widgets/MainIni.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"
#include "core/model/BaseField.h"
#include "core/model/FastArtInfo.h"
#include "core/model/MarkerCodePage.h"
#include "core/model/MarkerScript.h"
#include "core/settings/Beep.h"
#include "core/settings/GlobalSettings.h"
#include "core/stream/Collection.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"
#include "platform/codepage/TextScript.h"
#include "platform/ini/IniFile.h"

namespace {

constexpr char kSection[] = "FastArt";
// Most characters a width cell accepts (OnEditLimit for column 0), so a width runs up to 999
// pitches.
constexpr int kWidthLimit = 3;
// UpdateInfo resizes the grid only while the first empty marker sits at this row or above.
constexpr int kLastResizableRow = 60;
// Only its low byte is used, as the red component of the overflow text, giving the colour 255, 0,
// 0.
constexpr uint32_t kOverflowColour = 0x0000FF;

// Plain ASCII reads the same in every script.
bool IsAscii(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Stored texts separate lines with "\r\n"; the grid shows "\n", so "AB\r\nC" is drawn as two
// lines.
QString DisplayText(const std::string& text, int codePage) {
  QString shown = ToQString(text, codePage);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

// The dialog's keys of the program's INI file: its placement and the width
// of the first column.
void WritePlacementKeys(TIniFile& ini, const TWindowPlacement& placement, int col0) {
  // Restore hands this to RememberAsRead and save hands it to Write, so both describe the same set
  // of keys.
  WriteWindowPlacement(ini, placement, kSection);
  ini.WriteInteger(kSection, "Col0Width", col0);
}

}  // namespace

// Model ---------------------------------------------------------------------------

int TFastArtModel::CodePage() const { return codePage_ > 0 ? codePage_ : CodePageOfLanguage(CurrentLanguage); }

// A script of its own (Charset 0 or more) wins over the sub-field's, which wins over the dialog's
// code page; a marker with no sub-field falls through to CodePage.
int TFastArtModel::CodePageOf(const TFastArtInfo& item) const {
  if (item.Charset >= 0) return CodePageOfCharset(item.Charset);
  return item.SubField != nullptr ? FieldTextCodePage(*item.SubField) : CodePage();
}

QString TFastArtModel::TextOf(const TFastArtInfo& item) const { return ToQString(item.Text, CodePageOf(item)); }

QString TFastArtModel::EnterText(TFastArtInfo& item, const QString& text) const {
  if (item.SubField != nullptr) {
    // The sub-field's own script is tried first; when it can encode the text, Charset goes back to
    // -1 so CodePageOf follows the sub-field again.
    if (const std::optional<std::string> bytes = TTextScript::Encode(text, FieldTextCodePage(*item.SubField))) {
      item.Text = *bytes;
      item.Charset = -1;
      return QString();
    }
  }
  // A marker still to come takes a preset set whose script is not known
  // yet: it is given the script its letters are written in.
  const TGenFastArtInfo* settings = Settings();
  const TBaseField* face = item.SubField != nullptr ? item.SubField : settings != nullptr ? settings->Field : nullptr;
  // With no field to ask for scripts, the item is left unchanged and the answer comes from the
  // dialog's code page alone.
  if (face == nullptr) return TTextScript::Unheld(text, CodePage());
  const int charset = TMarkerScript::CharsetFor(text, *face);
  if (charset < 0) return TMarkerScript::RefusedCharacters(text, *face);
  item.Text = FromQString(text, CodePageOfCharset(charset));
  // An ASCII text keeps no script of its own because its bytes read the same in any code page.
  item.Charset = IsAscii(text) ? -1 : charset;
  return QString();
}

TGenFastArtInfo* TFastArtModel::Settings() const {
  // Item 0 of the collection is the settings record; an empty or unbound collection has none.
  return items_ != nullptr && items_->Count() > 0 ? items_->ItemAs<TGenFastArtInfo>(0) : nullptr;
}

void TFastArtModel::SetGridRows(int rows) {
  // At least the title row is always kept.
  rows = std::max(rows, 1);
  if (rows == gridRows_) return;
  if (rows > gridRows_) {
    // Model rows are grid rows minus one: going from 2 grid rows to 5 inserts model rows 1 to 3,
    // leaving 4 model rows.
    beginInsertRows(QModelIndex(), gridRows_ - 1, rows - 2);
    gridRows_ = rows;
    endInsertRows();
  } else {
    // Going from 5 grid rows to 2 removes model rows 1 to 3.
    beginRemoveRows(QModelIndex(), rows - 1, gridRows_ - 2);
    gridRows_ = rows;
    endRemoveRows();
  }
}

TFastArtInfo* TFastArtModel::Marker(int gridRow) const {
  // Grid row 0 is the title and item 0 the settings, so a marker's grid row equals its item index.
  if (items_ == nullptr || gridRow < 1 || gridRow >= items_->Count()) return nullptr;
  return items_->ItemAs<TFastArtInfo>(gridRow);
}

// The title row is the horizontal header, not a model row.
int TFastArtModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : gridRows_ - 1; }

int TFastArtModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant TFastArtModel::data(const QModelIndex& index, int role) const {
  // Model row 0 is grid row 1, the first marker.
  const TFastArtInfo* marker = Marker(index.row() + 1);
  if (marker == nullptr) return QVariant();
  if (role == Qt::DisplayRole) {
    return index.column() == 0 ? QString::number(marker->Width) : DisplayText(marker->Text, CodePageOf(*marker));
  }
  if (role == Qt::TextAlignmentRole) {
    return index.column() == 0 ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignTop);
  }
  return QVariant();
}

QVariant TFastArtModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return QVariant();
  if (role == Qt::DisplayRole) return UiText(section == 0 ? 6424 : 6425);
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
  return QVariant();
}

Qt::ItemFlags TFastArtModel::flags(const QModelIndex& index) const {
  return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

// Dialog --------------------------------------------------------------------------

TFormFastArt::TFormFastArt(QWidget* owner) : QDialog(owner), placementKeys_(ProgramIniName()) {
  setObjectName("FormFastArt");
  setModal(true);
  setWindowTitle("Personalizza articolo");
  BuildControls();
  // The language font first: the row heights are measured in it.
  ApplyTexts();
  // Measured again here because ApplyTexts has just set the language font that the grid inherits.
  grid_->verticalHeader()->setDefaultSectionSize(RowHeightFor(std::string()));
  RestorePlacement();
}

TFormFastArt::~TFormFastArt() = default;

void TFormFastArt::BuildControls() {
  panelTop_ = new QWidget(this);
  panelTop_->setObjectName("PanelTop");
  lWidth_ = new QLabel("&Larghezza:", panelTop_);
  ePasso_ = new TSpinEdit(panelTop_);
  ePasso_->setObjectName("EPasso");
  ePasso_->setDecimals(2);
  ePasso_->setRange(0.01, 10000);
  ePasso_->setSingleStep(0.5);
  lWidth_->setBuddy(ePasso_);
  ckHorz_ = new QCheckBox(panelTop_);
  ckHorz_->setObjectName("CkHorz");
  ckHorz_->hide();
  ckType2_ = new QCheckBox("Intestazione", panelTop_);
  ckType2_->setObjectName("CKType2");
  eIntest_ = new QLineEdit(panelTop_);
  eIntest_->setObjectName("EIntest");
  eIntest_->installEventFilter(this);
  lInfo_ = new QLabel(panelTop_);
  lInfo_->setObjectName("LInfo");
  auto* top = new QGridLayout(panelTop_);
  top->addWidget(lWidth_, 0, 0);
  top->addWidget(ePasso_, 0, 1);
  top->addWidget(lInfo_, 0, 2, 1, 2);
  top->addWidget(ckType2_, 1, 0);
  top->addWidget(eIntest_, 1, 1, 1, 3);
  top->setColumnStretch(3, 1);

  model_ = new TFastArtModel(this);
  grid_ = new TLuDrawGrid(this);
  grid_->setObjectName("Grid");
  grid_->setModel(model_);
  grid_->setColumnWidth(0, 70);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->verticalHeader()->setMinimumSectionSize(4);
  grid_->verticalHeader()->setDefaultSectionSize(RowHeightFor(std::string()));
  // The grid reads and writes cells through these callbacks, which go straight to the markers.
  grid_->OnGetEditText = [this](int row, int col) { return GridGetEditText(row, col); };
  grid_->OnSetEditText = [this](int row, int col, const QString& text) { GridSetEditText(row, col, text); };
  grid_->OnSelectCell = [this](int row, int col) { GridSelectCell(row, col); };
  grid_->OnKeyDown = [this](int& key, Qt::KeyboardModifiers modifiers) { GridKeyDown(key, modifiers); };
  grid_->OnKeyPress = [this](int col, QChar ch) { return GridKeyPress(col, ch); };
  grid_->OnEditLimit = [](int col) { return col == 0 ? kWidthLimit : 0; };

  panelBottom_ = new QWidget(this);
  panelBottom_->setObjectName("PanelBottom");
  btnReset_ = new QPushButton("&Reset", panelBottom_);
  btnReset_->setObjectName("BtnReset");
  btnCompact_ = new QPushButton("Com&patta", panelBottom_);
  btnCompact_->setObjectName("BtnCompact");
  btnOk_ = new QPushButton("&Ok", panelBottom_);
  btnOk_->setObjectName("BtnOk");
  btnCancel_ = new QPushButton("&Cancel", panelBottom_);
  btnCancel_->setObjectName("BtnCancel");
  // With auto-default off, a focused button does not become the default one that Enter would
  // press.
  for (QPushButton* b : {btnReset_, btnCompact_, btnOk_, btnCancel_}) b->setAutoDefault(false);
  auto* bottom = new QHBoxLayout(panelBottom_);
  bottom->addWidget(btnReset_);
  bottom->addWidget(btnCompact_);
  bottom->addStretch(1);
  bottom->addWidget(btnOk_);
  bottom->addWidget(btnCancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panelTop_);
  layout->addWidget(grid_, 1);
  layout->addWidget(panelBottom_);

  ePasso_->OnChange = [this] { EPassoChange(); };
  connect(ckType2_, &QCheckBox::clicked, this, [this] { CKType2Click(); });
  connect(eIntest_, &QLineEdit::textChanged, this, [this] { EIntestChange(); });
  connect(btnReset_, &QPushButton::clicked, this, [this] { BtnResetClick(); });
  connect(btnOk_, &QPushButton::clicked, this, [this] { done(ResultOk); });
  connect(btnCancel_, &QPushButton::clicked, this, [this] { done(ResultCancel); });
  // Compact closes the dialog like OK, with its own result code for the caller.
  connect(btnCompact_, &QPushButton::clicked, this, [this] { done(ResultCompact); });
}

TGenFastArtInfo* TFormFastArt::Settings() const { return model_->Settings(); }

int TFormFastArt::RowHeightFor(const std::string& text) const {
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\r')) + 1;
  return (grid_->fontMetrics().height() + 3) * lines;
}

void TFormFastArt::SetRowHeight(int row, int height) {
  if (row >= 1 && row < model_->GridRows()) grid_->setRowHeight(row - 1, height);
}

void TFormFastArt::SetCustomization(TCollection* items) {
  // Blocks the change handlers while the controls are filled: setting the header box's text would
  // otherwise run EIntestChange.
  updating_ = true;
  items_ = items;
  model_->SetItems(items);
  TGenFastArtInfo* settings = Settings();
  // For example 4 items (settings plus 3 markers) give 5 grid rows: the title, markers 1 to 3 and
  // an entry row for item 4, which the padding below creates.
  model_->SetGridRows(items->Count() <= 1 ? 2 : items->Count() + 1);
  grid_->verticalHeader()->setDefaultSectionSize(RowHeightFor(std::string()));
  for (int32_t i = 1; i < items->Count(); ++i) {
    const TFastArtInfo* marker = model_->Marker(i);
    // Empty markers keep the default height; a filled one gets a line per stored line.
    if (marker != nullptr && marker->Width > 0) SetRowHeight(i, RowHeightFor(marker->Text));
  }
  while (items->Count() < MaxItems) items->Insert(std::make_unique<TFastArtInfo>());
  if (settings != nullptr) {
    // The pitch is kept in hundredths of a millimetre: 250 shows as 2.50.
    ePasso_->SetValueQuietly(settings->Pitch / 100.0);
    ckHorz_->setChecked(settings->Horizontal);
    ckType2_->setChecked(settings->Header);
    eIntest_->setText(settings->HeaderItem ? model_->TextOf(*settings->HeaderItem) : QString());
    eIntest_->setEnabled(settings->HeaderItem != nullptr);
  }
  grid_->viewport()->update();
  UpdateInfo();
  updating_ = false;
}

void TFormFastArt::UpdateInfo() {
  TGenFastArtInfo* settings = Settings();
  // Needs the settings and at least one marker item.
  if (settings == nullptr || items_->Count() < 2) return;
  int64_t sum = 0;
  int firstEmpty = 0;
  for (int32_t i = 1; i < items_->Count(); ++i) {
    const TFastArtInfo* marker = model_->Marker(i);
    // The sum covers only the unbroken run of markers from row 1; the first width below 1 ends it.
    if (marker == nullptr || marker->Width < 1) break;
    sum += marker->Width;
  }
  for (int32_t i = 1; i < items_->Count() && firstEmpty == 0; ++i) {
    if (const TFastArtInfo* marker = model_->Marker(i); marker != nullptr && marker->Width == 0) firstEmpty = i;
  }
  // Compact is offered only while the first marker has no width.
  btnCompact_->setEnabled(model_->Marker(1) != nullptr && model_->Marker(1)->Width == 0);
  // A pitch below 0.01 mm leaves the information as it stands.
  if (settings->Pitch < 1 || settings->Field == nullptr) return;
  const int64_t length = settings->Horizontal ? settings->Field->Width : settings->Field->Height;
  // The field's length along the strip, plus 200, counted in whole pitches. For example a length
  // of 10000 and a pitch of 50 give 204 pitches; with widths summing to 150, 54 are free, shown as
  // 27.00.
  const int64_t total = (length + 200) / settings->Pitch;
  const int64_t free = total - sum;
  const double freeLength = static_cast<double>(free) * settings->Pitch / 100.0;
  QPalette palette = lInfo_->palette();
  if (freeLength >= 0) {
    palette.setColor(QPalette::WindowText, Qt::black);
    lInfo_->setText(UiText(6428) + QString::number(free) + QStringLiteral(" (") + QString::number(freeLength, 'f', 2) +
                    UiText(6427) + QStringLiteral(")"));
    overflow_ = false;
  } else {
    palette.setColor(QPalette::WindowText, QColor(kOverflowColour & 0xFF, 0, 0));
    lInfo_->setText(UiText(6426) + QString::number(-freeLength, 'f', 2) + UiText(6427));
    overflow_ = true;
  }
  lInfo_->setPalette(palette);
  // An overflow, or a first empty marker beyond kLastResizableRow, leaves the grid's rows as they
  // are.
  if (overflow_ || firstEmpty > kLastResizableRow) return;
  if (firstEmpty == 0) {
    // No empty marker at all brings the grid back to one marker row.
    if (model_->GridRows() > 2) model_->SetGridRows(2);
  } else if (model_->GridRows() >= firstEmpty) {
    // The grid ends at the first empty marker as its entry row. With 4 grid rows and the first
    // empty marker at row 4, it grows to 5; with 8 grid rows it shrinks to 5; with 3 it stays.
    model_->SetGridRows(firstEmpty + 1);
  }
}

QString TFormFastArt::GridGetEditText(int row, int col) const {
  const TFastArtInfo* marker = model_->Marker(row);
  if (marker == nullptr) return QString();
  return col == 0 ? QString::number(marker->Width) : model_->TextOf(*marker);
}

// A text refused goes back to the marker's in the cell editor, then the
// characters are told.
void TFormFastArt::GridSetEditText(int row, int col, const QString& text) {
  TFastArtInfo* marker = model_->Marker(row);
  // Ignored while the dialog fills its own controls, and for rows without a marker.
  if (updating_ || marker == nullptr) return;
  if (col == 1) {
    const QString refused = model_->EnterText(*marker, text);
    if (!refused.isEmpty()) {
      if (QPlainTextEdit* editor = grid_->Editor()) {
        // The restore is done with the editor's signals blocked, so it raises no change of its
        // own.
        const QSignalBlocker blocker(editor);
        editor->setPlainText(DisplayText(marker->Text, model_->CodePageOf(*marker)));
        editor->moveCursor(QTextCursor::End);
      }
      TellUnheldCharacters(refused, this);
      return;
    }
  } else {
    bool ok = false;
    const int width = text.trimmed().toInt(&ok);
    // Anything that is not a number, or is negative, becomes 0.
    marker->Width = ok ? std::max(width, 0) : 0;
    const TFastArtInfo* next = model_->Marker(row + 1);
    // A marker between filled ones cannot be emptied: with widths 5, 4 and 6, clearing the 4
    // leaves 1, so the 6 still counts in UpdateInfo's sum.
    if (marker->Width == 0 && next != nullptr && next->Width > 0) marker->Width = 1;
  }
  grid_->viewport()->update();
  UpdateInfo();
}

void TFormFastArt::GridSelectCell(int, int) { UpdateInfo(); }

void TFormFastArt::GridKeyDown(int& key, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  const int row = grid_->Row();
  const int col = grid_->Col();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ctrl) {
    if (col == 0) {
      // Ctrl+Enter is swallowed in the width column, so a width never gets a line break.
      key = 0;
    } else {
      // Queued, so the row is measured after the editor has taken the new line.
      Post(kMeasureRow, row);
    }
  } else if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
    Post(kMeasureRow, row);
  } else if (key == Qt::Key_Right && !modifiers.testFlag(Qt::ShiftModifier) && col == 1) {
    // After the key is handled, the cursor moves to the next row's width cell.
    Post(kGoToRow, row + 1);
  }
}

// Widths take digits only (and Backspace).
bool TFormFastArt::GridKeyPress(int col, QChar ch) {
  // Returning true lets the key through; the text column takes every character.
  if (col != 0 || ch.isDigit() || ch == QLatin1Char('\b')) return true;
  MessageBeep(kBeepDefault);
  return false;
}

void TFormFastArt::Post(int message, int row) {
  // A queued call runs once the current event has been handled.
  QMetaObject::invokeMethod(this, [this, message, row] { HandleMessage(message, row); }, Qt::QueuedConnection);
}

void TFormFastArt::HandleMessage(int message, int row) {
  switch (message) {
    case kMeasureRow: {
      // The text column's editor holds the lines being typed; otherwise the
      // row keeps the height of its stored text.
      const TFastArtInfo* marker = model_->Marker(row);
      QPlainTextEdit* editor = grid_->Editor();
      if (editor != nullptr && grid_->Col() == 1 && grid_->Row() == row) {
        // Only its lines count.
        const QString typed = editor->toPlainText().replace(QLatin1Char('\n'), "\r\n");
        SetRowHeight(row, RowHeightFor(typed.toStdString()));
      } else if (marker != nullptr) {
        SetRowHeight(row, RowHeightFor(marker->Text));
      }
      break;
    }
    case kGoToRow:
      // Rows outside the grid, such as one past the last, are ignored.
      if (row >= 1 && row < model_->GridRows()) grid_->SetCell(row, 0);
      break;
    case kOpenEditor:
      // The always-shown editor is switched off and on around a repaint before it is opened on the
      // first width cell.
      grid_->SetAlwaysShowEditor(false);
      grid_->viewport()->update();
      grid_->SetAlwaysShowEditor(true);
      grid_->SetCell(1, 0);
      grid_->setFocus();
      grid_->OpenEditor();
      break;
    default: break;
  }
}

void TFormFastArt::EPassoChange() {
  TGenFastArtInfo* settings = Settings();
  if (updating_ || settings == nullptr) return;
  settings->Pitch =
      ePasso_->IsEmpty() ? DefaultStripPitch : static_cast<int32_t>(std::nearbyint(ePasso_->Value() * 100.0));
  UpdateInfo();
}

void TFormFastArt::CKType2Click() {
  TGenFastArtInfo* settings = Settings();
  if (updating_ || settings == nullptr) return;
  settings->SetHeader(ckType2_->isChecked());
  eIntest_->setEnabled(ckType2_->isChecked());
  // Unchecking also empties the header box.
  if (!ckType2_->isChecked()) eIntest_->clear();
}

// A header refused gets the stored one back before the characters are told.
void TFormFastArt::EIntestChange() {
  TGenFastArtInfo* settings = Settings();
  // Only a header item present in the settings takes typed text.
  if (updating_ || settings == nullptr || !settings->HeaderItem) return;
  const QString refused = model_->EnterText(*settings->HeaderItem, eIntest_->text());
  if (refused.isEmpty()) return;
  {
    const QSignalBlocker blocker(eIntest_);
    // The header box's signals are blocked, so restoring the stored text does not run this handler
    // again.
    eIntest_->setText(model_->TextOf(*settings->HeaderItem));
  }
  TellUnheldCharacters(refused, this);
}

void TFormFastArt::BtnResetClick() {
  TGenFastArtInfo* settings = Settings();
  if (settings == nullptr) return;
  // Keeps the header box's clearing from reaching EIntestChange.
  updating_ = true;
  settings->Reset = true;
  settings->SetHeader(false);
  ckType2_->setChecked(false);
  eIntest_->setEnabled(false);
  eIntest_->clear();
  for (int32_t i = 1; i < items_->Count(); ++i) {
    if (TFastArtInfo* marker = model_->Marker(i)) {
      // Every marker is emptied, not only those shown in the grid.
      marker->Width = 0;
      marker->Text.clear();
    }
  }
  grid_->viewport()->update();
  // Both cells are visited, ending on the first row's width cell.
  grid_->SetCell(1, 1);
  grid_->SetCell(1, 0);
  model_->SetGridRows(2);
  UpdateInfo();
  updating_ = false;
}

// Enter is dropped in the header box.
bool TFormFastArt::eventFilter(QObject* watched, QEvent* event) {
  if (watched == eIntest_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Returning true keeps Enter from the line edit and from the dialog alike.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormFastArt::ApplyTexts() {
  // The font is set before the texts and before any row is measured.
  setFont(LanguageFont());
  lWidth_->setText(UiText(6421));
  btnReset_->setText(UiText(6422));
  ckHorz_->setText(UiText(6423));
  btnOk_->setText(UiText(1501));
  btnCancel_->setText(UiText(1500));
  ckType2_->setText(UiText(6430));
  btnCompact_->setText(UiText(6431));
  // No title at all when title bars are kept empty for the main window's language.
  setWindowTitle(TitleBarsEmpty(MainWindowLanguage()) ? QString() : UiText(6420));
}

void TFormFastArt::showEvent(QShowEvent* event) {
  ApplyTexts();
  // Texts and colours are applied again on each show.
  for (QWidget* w : {static_cast<QWidget*>(this), panelTop_, panelBottom_}) SetBackground(w, kWindowColour);
  SetBackground(grid_->viewport(), kWindowColour, QPalette::Base);
  grid_->viewport()->setAutoFillBackground(true);
  QDialog::showEvent(event);
  if (items_ != nullptr) {
    grid_->SetCell(1, 0);
    grid_->setFocus();
    // Opening the editor is queued until the dialog is on screen; nothing is opened while no list
    // is bound.
    Post(kOpenEditor, 0);
  }
}

void TFormFastArt::done(int result) {
  SavePlacement();
  // Escape or the close box arrive as QDialog::Rejected and are reported as ResultCancel; every
  // close saves the placement first.
  QDialog::done(result == QDialog::Rejected ? ResultCancel : result);
}

void TFormFastArt::RestorePlacement() {
  try {
    const TIniFile ini(ProgramIniName());
    const TWindowPlacement placement = ReadWindowPlacement(ini, kSection);
    // An unknown placement keeps the designed geometry.
    if (placement.Known) setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
    const int col0 = ini.ReadInteger(kSection, "Col0Width", 0);
    placementKeys_.RememberAsRead([&](TIniFile& keys) { WritePlacementKeys(keys, placement, col0); });
    // A width of 0 or less (key missing) keeps the column's 70 pixels.
    if (col0 > 0) grid_->setColumnWidth(0, col0);
  } catch (const std::exception&) {
    // An unreadable settings file leaves the dialog as designed.
  }
}

void TFormFastArt::SavePlacement() {
  TWindowPlacement placement;
  placement.Left = geometry().left();
  placement.Top = geometry().top();
  placement.Width = geometry().width();
  placement.Height = geometry().height();
  const int col0 = grid_->columnWidth(0);
  try {
    placementKeys_.Write([&](TIniFile& keys) { WritePlacementKeys(keys, placement, col0); });
  } catch (const std::exception&) {
    // The placement is not worth an error box.
  }
}
