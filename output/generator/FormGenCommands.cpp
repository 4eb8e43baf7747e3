// The generator window's commands: edit modes with the editor panel's
// showing and hiding, the row list's clicks and the buttons.
#include <QCheckBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <exception>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/ProgramWindows.h"
#include "core/generator/GenMng.h"
#include "core/settings/GlobalSettings.h"
#include "output/generator/FormGen.h"
#include "output/generator/FormSearchGenRec.h"
#include "output/generator/GenDrawGrid.h"

namespace {

// The font is copied, changed and set back, because a widget's font is replaced as a whole.
void SetBold(QPushButton* button, bool bold) {
  QFont font = button->font();
  font.setBold(bold);
  button->setFont(font);
}

}  // namespace

void TFormGen::ConnectCommands() {
  connect(grid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { ListClicked(index.row()); });
  grid_->SetOnToggleKey([this] { state_->ToggleCurrentRow(); });
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { state_->SortByGridColumn(column); });
  connect(btnFirst_, &QToolButton::clicked, this, [this] { state_->MoveFirst(); });
  connect(btnPrevious_, &QToolButton::clicked, this, [this] { state_->MovePrevious(); });
  connect(btnNext_, &QToolButton::clicked, this, [this] { state_->MoveNext(); });
  connect(btnLast_, &QToolButton::clicked, this, [this] { state_->MoveLast(); });
  connect(btnFind_, &QToolButton::clicked, this, [this] { FindClick(); });
  connect(btnAutoGroup_, &QToolButton::toggled, this, [this](bool on) {
    // Without a generator the button still toggles, but the flag is stored nowhere.
    if (state_->Generator() != nullptr) state_->Generator()->AutoGroupRows = on;
  });
  connect(btnNew_, &QPushButton::clicked, this, [this] { NewClick(); });
  connect(btnInsert_, &QPushButton::clicked, this, [this] { InsertClick(); });
  connect(btnModify_, &QPushButton::clicked, this, [this] { ModifyClick(); });
  connect(btnDelete_, &QPushButton::clicked, this, [this] { state_->DeleteMarkedRows(); });
  connect(btnClear_, &QPushButton::clicked, this, [this] { state_->ClearAllRows(); });
  connect(btnRun_, &QPushButton::clicked, this, [this] { RunClick(); });
  connect(btnImpGen_, &QPushButton::clicked, this, [this] { ImportGenerator(); });
  connect(btnImpTxt_, &QPushButton::clicked, this, [this] { ImportText(); });
}

void TFormGen::ListClicked(int row) {
  const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
  const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
  // Ctrl wins: with both Ctrl and Shift held, the click counts as Ctrl alone.
  const bool shift = !ctrl && (modifiers & Qt::ShiftModifier) != 0;
  // ClickRow answers the row to show, or null, and the editor changes only in the first case.
  if (TGenRec* shown = state_->ClickRow(row, ctrl, shift)) ShowRow(*shown);
}

void TFormGen::NewClick() {
  // New and Insert need a bound generator; Modify needs at least one row.
  if (state_->Generator() != nullptr) SetEditMode(TGenWindowState::emNew);
}

void TFormGen::InsertClick() {
  if (state_->Generator() != nullptr) SetEditMode(TGenWindowState::emInsert);
}

void TFormGen::ModifyClick() {
  if (state_->RowCount() > 0) SetEditMode(TGenWindowState::emModify);
}

// The editor closes before the run; a failing run (a row asking for too
// many copies, a plate without a field to write into) leaves the state
// pending and is shown in the program's error box.
void TFormGen::RunClick() {
  SetEditMode(TGenWindowState::emBrowse);
  try {
    state_->RunGenerator();
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
}

void TFormGen::FindClick() {
  if (FormSearchGenRec != nullptr) FormSearchGenRec->exec();
}

void TFormGen::SetEditMode(uint8_t mode) {
  state_->EditMode = mode;
  // The mode is always stored, but modes numbered above emInsert leave the panel, the buttons and
  // the focus as they are.
  if (mode > TGenWindowState::emInsert) return;
  if (mode == TGenWindowState::emBrowse) {
    HideEditor();
  } else {
    ShowEditor();
    // Confirm is disabled in modify mode and enabled in new and insert mode.
    btnConferma_->setEnabled(mode != TGenWindowState::emModify);
  }
  SetModeButtons(mode);
  // The two check boxes are enabled only when UseNewGen is nonzero.
  ckInvertSxDx_->setEnabled(UseNewGen != 0);
  ckCable_->setEnabled(UseNewGen != 0);
  if (mode != TGenWindowState::emBrowse) ePartenza_->setFocus();
}

void TFormGen::SetModeButtons(uint8_t mode) {
  SetBold(btnNew_, mode == TGenWindowState::emNew);
  SetBold(btnModify_, mode == TGenWindowState::emModify);
  SetBold(btnInsert_, mode == TGenWindowState::emInsert);
}

int TFormGen::EditorHeight() const { return editorPanel_->height(); }

void TFormGen::ShowEditor() {
  // An editor that is already visible returns here, so the window does not grow twice.
  if (editorPanel_->isVisibleTo(this)) return;
  QWidget* top = window();
  // Painting of the whole top window is paused while the size and minimum change, so no
  // half-resized layout appears.
  top->setUpdatesEnabled(false);
  GrowAtTop(EditorHeight());
  // The minimum rises only after the window has grown; HideEditor lowers it before shrinking,
  // since a higher minimum would block the shrink.
  setMinimumHeight(EditorHeight() + buttonPanel_->sizeHint().height());
  top->setUpdatesEnabled(true);
  editorPanel_->show();
  SetConfirmDefault(false);
  SetPropertiesLocked(true);
}

void TFormGen::HideEditor() {
  if (!editorPanel_->isVisibleTo(this)) return;
  QWidget* top = window();
  top->setUpdatesEnabled(false);
  setMinimumHeight(buttonPanel_->sizeHint().height());
  editorPanel_->hide();
  GrowAtTop(-EditorHeight());
  top->setUpdatesEnabled(true);
  const TGenMng* generator = state_->Generator();
  // Properties stay locked while the generator's rows are changed; without a generator they are
  // unlocked.
  if (generator == nullptr || !generator->RowsChanged) SetPropertiesLocked(false);
}

// The list keeps its place on screen: a floating window moves its top edge,
// a docked one has its dock resized.
void TFormGen::GrowAtTop(int delta) {
  auto* dock = qobject_cast<QDockWidget*>(parentWidget());
  if (dock != nullptr && !dock->isFloating()) {
    if (auto* main = qobject_cast<QMainWindow*>(dock->parentWidget())) {
      // A docked window asks the main window to resize its dock to the new height.
      main->resizeDocks({dock}, {dock->height() + delta}, Qt::Vertical);
    }
    return;
  }
  QWidget* top = dock != nullptr ? static_cast<QWidget*>(dock) : this;
  const QRect frame = top->geometry();
  // A floating window at y 200 with height 150 and delta 120 becomes y 80 with height 270, so its
  // bottom stays at 350.
  top->setGeometry(frame.x(), frame.y() - delta, frame.width(), frame.height() + delta);
}
