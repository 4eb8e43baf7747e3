// The dock sites around the plate view: the properties window docks on the
// left and right sites, the generator window on the top and bottom ones
// (the docks' allowed areas). A window undocked from a site is told the
// site's screen corner as the position to take at its next show. The
// separator between the plate view and a docked generator window keeps the
// window at least 50 pixels high on the top site; on the bottom site its
// own minimum height holds.
#include <QDockWidget>
#include <QEvent>
#include <algorithm>

#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"

namespace {

constexpr int kTopSiteMinimumHeight = 50;

}  // namespace

void TLogoAppForm::WireDockSites() {
  for (QDockWidget* dock : {propDock_, genDock_}) {
    connect(dock, &QDockWidget::topLevelChanged, this, [this, dock](bool floating) { DockSiteLeft(dock, floating); });
  }
  connect(genDock_, &QDockWidget::dockLocationChanged, this, [this] { LimitGenSite(); });
  connect(genDock_, &QDockWidget::topLevelChanged, this, [this] { LimitGenSite(); });
}

// While docked, each move or resize keeps the site's corner; a change of
// the generator window's own minimum reaches its dock as a layout request.
void TLogoAppForm::DockSiteEvent(QObject* watched, QEvent* event) {
  if (watched != propDock_ && watched != genDock_) return;
  auto* dock = static_cast<QDockWidget*>(watched);
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
      if (!dock->isFloating() && dock->isVisible()) siteCorners_[dock] = dock->mapToGlobal(QPoint(0, 0));
      break;
    case QEvent::LayoutRequest:
      if (dock == genDock_) LimitGenSite();
      break;
    default:
      break;
  }
}

void TLogoAppForm::DockSiteLeft(QDockWidget* dock, bool floating) {
  const auto corner = siteCorners_.find(dock);
  if (!floating || corner == siteCorners_.end()) return;
  if (dock == propDock_ && FormProp != nullptr) {
    FormProp->PendingLeft = corner->second.x();
    FormProp->PendingTop = corner->second.y();
  } else if (dock == genDock_ && FormGen != nullptr) {
    FormGen->PendingLeft = corner->second.x();
    FormGen->PendingTop = corner->second.y();
  }
}

// The generator window's own minimum height is its minimum track height;
// the top site raises it to at least 50 pixels.
void TLogoAppForm::LimitGenSite() {
  if (FormGen == nullptr || genDock_->widget() != FormGen) return;
  const bool top = !genDock_->isFloating() && dockWidgetArea(genDock_) == Qt::TopDockWidgetArea;
  const int own = genDock_->minimumSizeHint().height();
  const int title = std::max(own - FormGen->minimumSizeHint().height(), 0);
  const int minimum = top ? std::max(kTopSiteMinimumHeight + title, own) : 0;
  if (genDock_->minimumHeight() != minimum) genDock_->setMinimumHeight(minimum);
}
