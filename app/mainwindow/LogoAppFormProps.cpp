// What the main window does for the properties window: bringing a field
// into view, the confirm bridge, and the bookkeeping of its dock.
#include <QDockWidget>
#include <QScrollBar>

#include "app/mainwindow/FieldScroll.h"
#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/MainIni.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/model/TrProjects.h"
#include "core/settings/DeviceCapsMetrics.h"
#include "core/settings/Units.h"
#include "platform/canvas/ScreenCaps.h"

// The anchor, and so the plate, belongs to the field's outermost parent. When that plate is not
// the current one, the job switches to it first, so the scroll below is measured on the plate that
// will be shown.
void TLogoAppForm::ShowField(TBaseField* field) {
  TTrPrj* job = projects_ ? projects_->Current() : nullptr;
  if (job == nullptr || field == nullptr) return;
  const TBaseField* top = field;
  while (top->Parent != nullptr) top = top->Parent;
  if (top->Anchor != nullptr && top->Anchor->Plate != nullptr && top->Anchor->Plate != job->CurrentPlate()) {
    job->SetCurrentPlate(job->Plates->IndexOf(top->Anchor->Plate));
  }
  if (ScrollFieldIntoView(field, job->CurrentZoom())) paintBox_->update();
}

// The field's plate rectangle is turned into device pixels at the given zoom, then shifted by the
// scroll position into client coordinates before ScrollIntoClient picks the step. The result is
// true only when the view scrolled, so ShowField repaints only then.
bool TLogoAppForm::ScrollFieldIntoView(TBaseField* field, long double zoom) {
  TRect rect;
  if (field == nullptr || !FieldPlateRect(*field, rect)) return false;
  const TDeviceCapsMetrics metrics(ScreenCaps());
  ModelToDeviceRect(metrics, rect, zoom);
  const TPoint scroll = paintBox_->ScrollPosition();
  rect = TRect{rect.Left - scroll.X, rect.Top - scroll.Y, rect.Right - scroll.X, rect.Bottom - scroll.Y};
  const TRect client = paintBox_->ClientRect();
  const TPoint step = ScrollIntoClient(rect, client.Width(), client.Height());
  if (step.X == 0 && step.Y == 0) return false;
  paintBox_->SetScrollPosition(TPoint{scroll.X + step.X, scroll.Y + step.Y});
  return true;
}

void TLogoAppForm::SelectNextField() {
  if (projects_) projects_->SelectNextField();
}

// Floating, top and bottom positions leave the remembered side as it was.
void TLogoAppForm::PropDockLocationChanged(Qt::DockWidgetArea area) {
  if (area == Qt::LeftDockWidgetArea) dock_.PropLeftDocked = true;
  if (area == Qt::RightDockWidgetArea) dock_.PropLeftDocked = false;
}

// A docked properties window is saved by the dock's position. The position is written only when
// that widget is a top-level window, so a dock that sits in the main window writes nothing.
void TLogoAppForm::WritePropsPosition(TIniFile& ini) const {
  if (FormProp == nullptr) return;
  const QWidget* window = propDock_->widget() == FormProp ? static_cast<const QWidget*>(propDock_) : FormProp;
  if (window->isWindow()) WriteWindowPosition(ini, window->x(), window->y(), kPropsPlacementSection);
}
