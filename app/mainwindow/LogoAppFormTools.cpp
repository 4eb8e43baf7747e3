// The main window's tool window buttons: the generator and properties
// buttons stay pressed exactly while their window is visible, however the
// window was shown or closed (its dock's close box included).
#include <QDockWidget>

#include "app/mainwindow/LogoAppForm.h"

void TLogoAppForm::WatchToolWindowDocks() {
  // Queued: the docks also hide while this window is being destroyed, and
  // a queued call to a window that is gone is dropped.
  for (QDockWidget* dock : {propDock_, genDock_}) {
    connect(dock, &QDockWidget::visibilityChanged, this, [this] { RequestCommandState(); }, Qt::QueuedConnection);
  }
}
