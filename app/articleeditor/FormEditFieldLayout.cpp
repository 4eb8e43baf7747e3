// The article editor's window: its controls, their handlers and its
// placement.
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <exception>

#include "app/articleeditor/EditPaintBox.h"
#include "app/widgets/FocusOverlay.h"
#include "app/articleeditor/FormEditField.h"
#include "app/widgets/MainIni.h"
#include "app/widgets/PrivateMessage.h"
#include "app/articleeditor/Righello.h"
#include "app/widgets/ScrollBox.h"
#include "app/widgets/SettingsNotice.h"
#include "app/widgets/SpinEdit.h"
#include "app/articleeditor/StretchHandle.h"
#include "app/widgets/UiText.h"
#include "core/model/BaseField.h"
#include "platform/ini/IniFile.h"

namespace {

// Pixel thickness of both rulers and of the corner where they meet.
constexpr int32_t kRulerThickness = 24;

// A millimetre box: two decimals, steps of 0.1, every keystroke reported.
TSpinEdit* MakeMillimetreBox(QWidget* parent, const char* name) {
  auto* box = new TSpinEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setDecimals(2);
  box->setSingleStep(0.1);
  // The range starts at 0..0; the limits are set later from the element.
  box->setRange(0.0, 0.0);
  // Keyboard tracking reports every keystroke, so a typed position applies while it is being
  // typed.
  box->setKeyboardTracking(true);
  box->SetFallback(0.0);
  box->setMinimumWidth(72);
  return box;
}

}  // namespace

// A non-auto-raised tool button with a text glyph; it is checkable only when asked.
QToolButton* TFormEditField::NewToolButton(QWidget* parent, const char* name, const QString& glyph, bool checkable) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(glyph);
  button->setCheckable(checkable);
  button->setAutoRaise(false);
  return button;
}

// The window is built before the handlers are connected, so every widget a handler uses already
// exists.
TFormEditField::TFormEditField(QWidget* owner) : QDialog(owner), placementKeys_(ProgramIniName()) {
  setObjectName(QStringLiteral("FormEditField"));
  BuildWindow();
  BuildArticleControls();
  BuildPages();
  ConnectHandlers();
  ConnectArticleHandlers();
  ConnectPageHandlers();
  // Creation: the stored placement, zoom 1, no element, select mode, the
  // keyboard layout free, the barcode formats listed.
  ApplyPlacement();
  boxes_.reserve(10);
  SetBackground(this, kWindowColour);
  // The barcode formats are listed once here; each editor run refills them.
  FillBarcodeList();
}

TFormEditField::~TFormEditField() {
  // Hiding moves the focus out of a box, which reports a change: it must
  // reach this window while it is whole, and change nothing.
  updating_ = true;
  // The guard flag is set first, so the focus-out change is ignored while the window is hidden.
  hide();
  // The boxes are the window's own; the fields must not keep them.
  if (element_ != nullptr) element_->DetachPaintBox();
  FreePaintBoxes();
  // The grips are deleted here, before the base destructor deletes the remaining child widgets.
  delete StretchHandle1.data();
}

void TFormEditField::BuildWindow() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  BuildToolBar();
  outer->addWidget(PanelTop);
  auto* middle = new QHBoxLayout;
  // The canvas row takes all extra height, and within it the canvas takes all extra width.
  outer->addLayout(middle, 1);
  auto* canvasArea = new QWidget(this);
  BuildCanvas(canvasArea);
  middle->addWidget(canvasArea, 1);
  // The right panel scrolls, so that the window can be smaller than its
  // pages.
  auto* rightScroll = new QScrollArea(this);
  rightScroll->setObjectName(QStringLiteral("ScrollRight"));
  rightScroll->setWidgetResizable(true);
  rightScroll->setFrameShape(QFrame::NoFrame);
  // Horizontal scrolling is off: the panel follows the scroll area's width and scrolls only
  // vertically.
  rightScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PanelRight = new QWidget(rightScroll);
  PanelRight->setObjectName(QStringLiteral("PanelRight"));
  auto* right = new QVBoxLayout(PanelRight);
  right->setContentsMargins(0, 0, 0, 0);
  BuildGeneration(PanelRight);
  right->addWidget(GroupGen);
  // The attribute pages are a stack; ShowKindPage chooses the visible one.
  PageControl1 = new QStackedWidget(PanelRight);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  right->addWidget(PageControl1, 1);
  rightScroll->setWidget(PanelRight);
  middle->addWidget(rightScroll);
  TimerScroll = new QTimer(this);
  TimerScroll->setObjectName(QStringLiteral("TimerScroll"));
  // Every 10 ms the timer runs TimerScrollTimer, connected in ConnectHandlers.
  TimerScroll->setInterval(10);
  // This size holds only until ApplyPlacement finds a stored placement.
  resize(900, 600);
}

void TFormEditField::BuildToolBar() {
  PanelTop = new QWidget(this);
  PanelTop->setObjectName(QStringLiteral("PanelTop"));
  auto* row = new QHBoxLayout(PanelTop);
  row->setContentsMargins(0, 0, 0, 0);
  BtnZoomIn = NewToolButton(PanelTop, "BtnZoomIn", QStringLiteral("+"));
  BtnZoomOut = NewToolButton(PanelTop, "BtnZoomOut", QStringLiteral("\u2212"));
  BtnDefault = NewToolButton(PanelTop, "BtnDefault", QStringLiteral("\u2196"));
  BtnNewField = NewToolButton(PanelTop, "BtnNewField", QStringLiteral("\u25ad+"));
  BtnDefault->setCheckable(true);
  BtnNewField->setCheckable(true);
  // The exclusive group keeps exactly one of select mode and new-field mode checked, with select
  // mode first.
  modeGroup_ = new QButtonGroup(this);
  modeGroup_->setExclusive(true);
  modeGroup_->addButton(BtnDefault);
  modeGroup_->addButton(BtnNewField);
  BtnDefault->setChecked(true);
  // The zoom buttons stay outside the group and are not checkable.
  for (QToolButton* b : {BtnZoomIn, BtnZoomOut, BtnDefault, BtnNewField}) row->addWidget(b);
  row->addSpacing(12);
  EditX = MakeMillimetreBox(PanelTop, "EditX");
  EditY = MakeMillimetreBox(PanelTop, "EditY");
  EWidth = MakeMillimetreBox(PanelTop, "EWidth");
  EHeight = MakeMillimetreBox(PanelTop, "EHeight");
  // Each label precedes its box on the toolbar row.
  const std::pair<const char*, TSpinEdit*> boxes[] = {{"X", EditX}, {"Y", EditY}, {"\u2194", EWidth}, {"\u2195", EHeight}};
  for (const auto& [label, box] : boxes) {
    row->addWidget(new QLabel(QString::fromUtf8(label), PanelTop));
    row->addWidget(box);
  }
  row->addStretch(1);
}

// The rulers along the top and left of the scroll box, and the corner where
// they meet.
void TFormEditField::BuildCanvas(QWidget* parent) {
  // Two-by-two grid: corner, horizontal ruler, vertical ruler and scroll box, with no gaps, so the
  // rulers line up with the canvas.
  auto* grid = new QGridLayout(parent);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  PanelCorner = new QWidget(parent);
  PanelCorner->setObjectName(QStringLiteral("PanelCorner"));
  PanelCorner->setFixedSize(kRulerThickness, kRulerThickness);
  RigHorz = new TRighello(parent);
  RigHorz->setObjectName(QStringLiteral("RigHorz"));
  RigHorz->setFixedHeight(kRulerThickness);
  RigVert = new TRighello(parent);
  RigVert->setObjectName(QStringLiteral("RigVert"));
  RigVert->SetVertical(true);
  RigVert->setFixedWidth(kRulerThickness);
  ScrollBox1 = new TScrollBox(parent);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setFrameShape(QFrame::NoFrame);
  // Beside the element the window's own colour, so that the white element
  // stands out.
  SetBackground(ScrollBox1->viewport(), kWindowColour, QPalette::Base);
  grid->addWidget(PanelCorner, 0, 0);
  grid->addWidget(RigHorz, 0, 1);
  grid->addWidget(RigVert, 1, 0);
  grid->addWidget(ScrollBox1, 1, 1);
  PaintBox = new TEditPaintBox(ScrollBox1);
  PaintBox->setObjectName(QStringLiteral("PaintBox"));
  // The paint box starts hidden.
  PaintBox->hide();
  // The grips are children of the window, not of the scroll box.
  StretchHandle1 = new TStretchHandle(this);
  StretchHandle1->setObjectName(QStringLiteral("StretchHandle1"));
  StretchHandle1->SetGridX(1);
  StretchHandle1->SetGridY(1);
  // The overlay lies on the viewport, where the band is drawn.
  bandOverlay_ = new TFocusOverlay(ScrollBox1->viewport());
}

void TFormEditField::BuildGeneration(QWidget* parent) {
  GroupGen = new QGroupBox(parent);
  GroupGen->setObjectName(QStringLiteral("GroupGen"));
  auto* form = new QFormLayout(GroupGen);
  EGenX = MakeMillimetreBox(GroupGen, "EGenX");
  EGenY = MakeMillimetreBox(GroupGen, "EGenY");
  EGenWidth = MakeMillimetreBox(GroupGen, "EGenWidth");
  EGenHeight = MakeMillimetreBox(GroupGen, "EGenHeight");
  EGenRep = new TSpinEdit(GroupGen);
  EGenRep->setObjectName(QStringLiteral("EGenRep"));
  EGenRep->setDecimals(0);
  // The range matches the 1..200 clamp in CreateGeneratedField.
  EGenRep->setRange(1, 200);
  EGenRep->SetFallback(1);
  EGenRep->setValue(1);
  BtnCrea = NewToolButton(GroupGen, "BtnCrea", QStringLiteral("\u25ad\u25ad\u25ad"));
  form->addRow(QStringLiteral("X"), EGenX);
  form->addRow(QStringLiteral("Y"), EGenY);
  form->addRow(QStringLiteral("\u2194"), EGenWidth);
  form->addRow(QStringLiteral("\u2195"), EGenHeight);
  form->addRow(QStringLiteral("\u00d7"), EGenRep);
  form->addRow(BtnCrea);
}

void TFormEditField::ConnectHandlers() {
  connect(BtnZoomIn, &QToolButton::clicked, this, [this] { BtnZoomInClick(); });
  connect(BtnZoomOut, &QToolButton::clicked, this, [this] { BtnZoomOutClick(); });
  connect(BtnDefault, &QToolButton::clicked, this, [this] { SelectMode(); });
  connect(BtnNewField, &QToolButton::clicked, this, [this] { NewFieldModeOn(); });
  connect(BtnCrea, &QToolButton::clicked, this, [this] { BtnCreaClick(); });
  connect(TimerScroll, &QTimer::timeout, this, [this] { TimerScrollTimer(); });
  // The spin boxes, paint box and grips use callback members instead of signals. Each callback
  // forwards to its handler.
  EditX->OnChange = [this] { EditXChange(); };
  EditY->OnChange = [this] { EditYChange(); };
  EWidth->OnChange = [this] { EWidthChange(); };
  EHeight->OnChange = [this] { EHeightChange(); };
  EGenX->OnChange = [this] { EGenXChange(); };
  EGenY->OnChange = [this] { EGenYChange(); };
  PaintBox->OnPaint = [this] { PaintBoxPaint(); };
  PaintBox->OnMouseDown = [this](TEditPaintBox*, QMouseEvent* e, const QPoint& p) { PaintBoxMouseDown(e, p); };
  PaintBox->OnMouseMove = [this](TEditPaintBox*, QMouseEvent* e, const QPoint& p) { PaintBoxMouseMove(e, p); };
  PaintBox->OnMouseUp = [this](TEditPaintBox*, QMouseEvent* e, const QPoint& p) { PaintBoxMouseUp(e, p); };
  StretchHandle1->OnDragRect = [this](TStretchHandle*, const TRect& r) { StretchHandle1DragRect(r); };
  StretchHandle1->OnKeyDown = [this](TStretchHandle*, int key, Qt::KeyboardModifiers) { StretchHandle1KeyDown(key); };
  // ok is forwarded by reference, so the handler's answer reaches the grips.
  StretchHandle1->OnMouseDownAction = [this](TStretchHandle*, Qt::MouseButton, Qt::KeyboardModifiers shift,
                                             int32_t x, int32_t y, bool& ok) {
    StretchHandle1MouseDownAction(shift, x, y, ok);
  };
  // Moving the grips refreshes the shown position and size.
  StretchHandle1->OnMoved = [this](TStretchHandle*) { ShowSelectionBounds(); };
}

void TFormEditField::ApplyPlacement() {
  try {
    const TIniFile ini(ProgramIniName());
    const TWindowPlacement placement = ReadWindowPlacement(ini, kPlacementSection);
    // placementKeys_ is given the values just read, through the same writer that SavePlacement
    // uses.
    placementKeys_.RememberAsRead([&](TIniFile& keys) { WriteWindowPlacement(keys, placement, kPlacementSection); });
    // With no stored placement, the size from BuildWindow stays.
    if (!placement.Known) return;
    setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
    // Maximising comes after setGeometry, so restoring the window returns to the stored frame.
    if (placement.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
  } catch (const std::exception&) {
    // An unreadable settings file leaves the window where it is.
  }
}

void TFormEditField::SavePlacement() {
  TWindowPlacement placement;
  // normalGeometry is the unmaximised frame; when it is invalid, the current geometry is stored
  // instead.
  const QRect frame = normalGeometry().isValid() ? normalGeometry() : geometry();
  placement.Left = frame.left();
  placement.Top = frame.top();
  placement.Width = frame.width();
  placement.Height = frame.height();
  placement.Maximized = isMaximized();
  try {
    placementKeys_.Write([&](TIniFile& keys) { WriteWindowPlacement(keys, placement, kPlacementSection); });
  } catch (const std::exception& e) {
    // A failed write is reported, and the dialog still closes.
    TellSettingsWriteFailure(e);
  }
}

// Every way out (the close button, the title bar's close box, Escape)
// comes here; the article is closed once.
void TFormEditField::done(int result) {
  // closed_ makes CloseArticle run on the first call only, while the placement is saved on every
  // call.
  if (!closed_) {
    closed_ = true;
    CloseArticle();
  }
  SavePlacement();
  QDialog::done(result);
}

bool TFormEditField::event(QEvent* event) {
  // Messages from PostPrivateMessage arrive here. Any other number, and any other event, goes to
  // QDialog.
  if (event->type() == TPrivateMessageEvent::EventType()) {
    const int32_t number = static_cast<TPrivateMessageEvent*>(event)->Number();
    if (number == kPlaceHandlesMessage) {
      PlaceHandles();
      return true;
    }
    if (number == kLoadPictureMessage) {
      BtnLoadPictClick();
      return true;
    }
  }
  return QDialog::event(event);
}
