// What the main window does for the properties window: bringing a field
// into view, the confirm bridge, and the bookkeeping of its dock.
#include <QDockWidget>
#include <QScrollBar>

#include "app/lib/JobViewControls.h"
#include "app/lib/LogoAppForm.h"
#include "app/lib/MainIni.h"
#include "app/lib/ProgramForms.h"
#include "app/lib/ProgramWindows.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/model/TrProjects.h"
#include "core/settings/DeviceCapsMetrics.h"
#include "core/settings/Units.h"
#include "platform/canvas/ScreenCaps.h"

namespace {

// The field's rectangle on its plate, model units: its slot's position plus
// its own (and its parents') offsets, less the article's origin.
bool PlateRect(const TBaseField& field, TRect& rect) {
  const TBaseField* top = &field;
  int32_t x = field.X;
  int32_t y = field.Y;
  while (top->Parent != nullptr) {
    top = top->Parent;
    x += top->X;
    y += top->Y;
  }
  if (top->Anchor == nullptr) return false;
  const TPoint origin = top->Article != nullptr ? top->Article->OriginPoint() : TPoint{};
  x += top->Anchor->X - origin.X;
  y += top->Anchor->Y - origin.Y;
  rect = TRect{x, y, x + field.Width, y + field.Height};
  return true;
}

// How far to scroll along one direction so that [low, high) shows in a
// client of that size.
int32_t ScrollBy(int32_t low, int32_t high, int32_t client) {
  if (low < 0) return low;
  if (high > client) {
    if (high - low > client) high = low + client;
    return high - client;
  }
  return 0;
}

}  // namespace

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

bool TLogoAppForm::ScrollFieldIntoView(TBaseField* field, long double zoom) {
  TRect rect;
  if (field == nullptr || !PlateRect(*field, rect)) return false;
  const TDeviceCapsMetrics metrics(ScreenCaps());
  ModelToDeviceRect(metrics, rect, zoom);
  const TPoint scroll = paintBox_->ScrollPosition();
  rect = TRect{rect.Left - scroll.X, rect.Top - scroll.Y, rect.Right - scroll.X, rect.Bottom - scroll.Y};
  const TRect client = paintBox_->ClientRect();
  const int32_t dx = ScrollBy(rect.Left, rect.Right, client.Width());
  const int32_t dy = ScrollBy(rect.Top, rect.Bottom, client.Height());
  if (dx == 0 && dy == 0) return false;
  paintBox_->SetScrollPosition(TPoint{scroll.X + dx, scroll.Y + dy});
  return true;
}

void TLogoAppForm::SelectNextField() {
  if (projects_) projects_->SelectNextField();
}

void TLogoAppForm::PropDockLocationChanged(Qt::DockWidgetArea area) {
  if (area == Qt::LeftDockWidgetArea) dock_.PropLeftDocked = true;
  if (area == Qt::RightDockWidgetArea) dock_.PropLeftDocked = false;
}

void TLogoAppForm::WritePropsPosition(TIniFile& ini) const {
  if (FormProp == nullptr) return;
  const QWidget* window = propDock_->widget() == FormProp ? static_cast<const QWidget*>(propDock_) : FormProp;
  if (window->isWindow()) WriteWindowPosition(ini, window->x(), window->y(), kPropsPlacementSection);
}
