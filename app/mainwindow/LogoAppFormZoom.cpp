// The zoom commands of the plate view, the zoom box and the zoom tool bar:
// every command leaves the rubber-band mode, changes the current plate's
// zoom within the main window's limits and shows the new zoom.
#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QRubberBand>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/PlateZoom.h"
#include "app/widgets/ScreenCursors.h"
#include "app/mainwindow/StandardIcon.h"
#include "core/model/TrProjects.h"

namespace {

// A magnifying glass holding a plus, a minus or a dotted frame.
QIcon ZoomIcon(char sign) {
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(40, 40, 40), 2));
  painter.setBrush(QColor(225, 238, 250));
  painter.drawEllipse(QRectF(3, 3, 13, 13));
  painter.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
  painter.setPen(QPen(QColor(20, 20, 20), 1.6));
  if (sign == '+' || sign == '-') painter.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
  if (sign == '+') painter.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
  if (sign == 'r') {
    painter.setPen(QPen(QColor(20, 20, 20), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(6, 6.5, 7, 6));
  }
  return QIcon(pixmap);
}

}  // namespace

void TLogoAppForm::CreatePlateViewCommands() {
  timerScroll_ = new QTimer(this);
  timerScroll_->setObjectName("TimerScroll");
  connect(timerScroll_, &QTimer::timeout, this, [this] { TimerScrollTick(); });
  CreateZoomCommands();
  CreateSelectionCommands();
  CreateEditCommands();
}

// Runs zoom on the current job after leaving the rubber-band mode, then
// repaints and shows the zoom.
void TLogoAppForm::ZoomCommand(const std::function<void()>& zoom) {
  EndZoomTrack();
  if (projects_ == nullptr || projects_->Current() == nullptr) return;
  zoom();
  paintBox_->update();
  ShowZoom();
}

void TLogoAppForm::CreateZoomCommands() {
  Action("AZoomTrack")->setCheckable(true);
  ConnectAction("AZoomIn", [this] { ZoomCommand([this] { projects_->SetZoom(ZoomedIn(projects_->CurrentZoom())); }); });
  ConnectAction("AZoomOut",
                [this] { ZoomCommand([this] { projects_->SetZoom(ZoomedOut(projects_->CurrentZoom())); }); });
  ConnectAction("AZoomTrack", [this] { AZoomTrackExecute(); });
  ConnectAction("AUnZoom", [this] { ZoomCommand([this] { projects_->ZoomBack(); }); });
  ConnectAction("MenuZoomWidth", [this] { ZoomCommand([this] { projects_->ZoomToWidth(); }); });
  ConnectAction("MenuZoomEntire", [this] { ZoomCommand([this] { projects_->ZoomToFit(); }); });
  ConnectAction("MenuZoomCopy", [this] {
    if (projects_ != nullptr) projects_->AlignZoomOfPlates();
    EndZoomTrack();
  });
  ConnectAction("MenuZoomStd", [this] {
    if (projects_ == nullptr || projects_->Current() == nullptr) return;
    projects_->ZoomStandard();
    paintBox_->update();
    ShowZoom();
  });
  ConnectAction("MenuZoomZero", [this] {
    if (projects_ == nullptr || projects_->Current() == nullptr) return;
    projects_->ScrollToOrigin();
    paintBox_->update();
    ShowZoom();
  });
}

// The parts of the plate view that need its widgets.
void TLogoAppForm::BuildPlateView() {
  // A typed text stays as typed: the box never takes it as a new item.
  // Nor does it complete a typed "10" to the item "100".
  cbZoom_->setInsertPolicy(QComboBox::NoInsert);
  cbZoom_->setCompleter(nullptr);
  // The box also reports a typed text that names an item when it loses the
  // focus (also while the window closes); only a choice made in the box
  // counts.
  QComboBox* box = cbZoom_;
  connect(cbZoom_, &QComboBox::textActivated, this, [this, box](const QString& text) {
    if (box->hasFocus() || box->lineEdit()->hasFocus()) ZoomBoxEntered(text);
  });
  connect(cbZoom_->lineEdit(), &QLineEdit::returnPressed, this, [this] { ZoomBoxEntered(cbZoom_->currentText()); });
  band_ = new QRubberBand(QRubberBand::Rectangle, scrollBox_->viewport());
  band_->setObjectName("TrackBand");
  paintBox_->setFocusPolicy(Qt::ClickFocus);
  BuildZoomToolBar();
}

void TLogoAppForm::BuildZoomToolBar() {
  QToolBar* bar = addToolBar("ToolBarZoom");
  bar->setObjectName("ToolBarZoom");
  Action("AZoomIn")->setIcon(ZoomIcon('+'));
  Action("AZoomOut")->setIcon(ZoomIcon('-'));
  Action("AZoomTrack")->setIcon(ZoomIcon('r'));
  Action("AUnZoom")->setIcon(StandardIcon(*this, QStyle::SP_ArrowBack));
  auto* menuZoom = new QMenu(this);
  menuZoom->setObjectName("MenuZoom");
  for (const char* name : {"MenuZoomWidth", "MenuZoomEntire", "MenuZoomCopy", "MenuZoomStd", "MenuZoomZero"}) {
    menuZoom->addAction(Action(name));
  }
  menus_["MenuZoom"] = menuZoom;
  const std::pair<const char*, const char*> buttons[] = {
      {"BtnZoomIn", "AZoomIn"}, {"BtnZoomOut", "AZoomOut"}, {"BtnZoomTrack", "AZoomTrack"}, {"BtnUnZoom", "AUnZoom"}};
  for (const auto& [name, actionName] : buttons) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setDefaultAction(Action(actionName));
    bar->addWidget(button);
    if (button->defaultAction() == Action("AUnZoom")) {
      button->setMenu(menuZoom);
      button->setPopupMode(QToolButton::MenuButtonPopup);
    }
  }
}

// The paint box shows the dragging cursor and the button stays down until
// the band is released or another zoom command runs.
void TLogoAppForm::AZoomTrackExecute() {
  mouseMode_ = 2;
  paintBox_->setCursor(ScreenCursor(crDragField));
  Action("AZoomTrack")->setChecked(true);
}

void TLogoAppForm::EndZoomTrack() {
  mouseMode_ = multiArticleMode_ ? 0 : 1;
  ShowZoom();
  Action("AZoomTrack")->setChecked(false);
  paintBox_->setCursor(ScreenCursor(crDefault));
}

// The text as typed stays in the box.
void TLogoAppForm::ZoomBoxEntered(const QString& text) {
  const std::optional<long double> zoom = ZoomFromBoxText(text);
  if (!zoom || projects_ == nullptr || projects_->Current() == nullptr) return;
  projects_->SetZoom(*zoom);
  paintBox_->update();
  cbZoom_->setEditText(text);
}
