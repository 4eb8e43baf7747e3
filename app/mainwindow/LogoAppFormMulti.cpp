// Assembling a job strip by strip from several articles. The article tree
// window, docked beside the plate view, adds its current article a number
// of times; the user drags strips between the plate's slots (mouse mode 0),
// removes the framed article with Delete and finishes the job from the tree
// window. The job under assembly is an ordinary open job all the time.
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/FormMessageBox.h"
#include "app/catalogue/FormTreeArt.h"
#include "app/mainwindow/JobBuild.h"
#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/PrivateMessage.h"
#include "app/widgets/UiText.h"
#include "core/archive/ArcMng.h"
#include "core/archive/CatalogueEntries.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/Piastra.h"
#include "core/model/TrProjects.h"

namespace {

constexpr int32_t kTextNoRoom = 3103;
constexpr int32_t kTextEmptyJob = 3104;
constexpr int32_t kCaptionError = 1001;

}  // namespace

void TLogoAppForm::MenuNewPluriClick() { SetMultiArticleMode(true); }

void TLogoAppForm::SetMultiArticleMode(bool on) {
  if (on == multiArticleMode_) return;
  multiArticleMode_ = on;
  dragAnchor_ = nullptr;
  if (!on) {
    mouseMode_ = 1;
    FreeTreeWindow();
    RequestCommandState();
    return;
  }
  auto job = std::make_unique<TTrPrj>();
  multiArticleJob_ = job.get();
  projects_->Add(std::move(job));
  mouseMode_ = 0;
  HideToolWindows();
  highlightedArticle_ = nullptr;
  // The tree window lives in a dock of its own, which the main window owns;
  // it shows once the dock takes its side.
  treeDock_ = new QDockWidget(this);
  treeDock_->setObjectName("TreeDock");
  treeDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  // The tree window closes only through its OK button, which finishes the
  // job: its dock offers no close button.
  treeDock_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  treeDock_->hide();
  FormTreeArt = new TFormTreeArt(treeDock_, this);
  connect(FormTreeArt, &QObject::destroyed, this, [] { FormTreeArt = nullptr; });
  Post(UM_DOCK_TREE);
  FormTreeArt->SetArchive(arcMng_);
  FormTreeArt->show();
  RequestCommandState();
}

void TLogoAppForm::DockTree() {
  if (FormTreeArt == nullptr || treeDock_ == nullptr) return;
  treeDock_->setWidget(FormTreeArt);
  addDockWidget(dock_.TreeLeftDocked ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, treeDock_);
  treeDock_->show();
  FormTreeArt->DockLocationChanged(dockWidgetArea(treeDock_));
}

void TLogoAppForm::FreeTreeWindow() {
  delete FormTreeArt;
  if (treeDock_ == nullptr) return;
  removeDockWidget(treeDock_);
  delete treeDock_;
  treeDock_ = nullptr;
}

void TLogoAppForm::RequestFinishMultiJob() { Post(UM_FINISH_MULTI_JOB); }

// A damaged custom article file is reported and ends the adding; what was
// placed before stays.
void TLogoAppForm::AddArticleToMultiJob(const TInfoArticolo* entry, int32_t count) {
  if (!multiArticleMode_ || multiArticleJob_ == nullptr || entry == nullptr || arcMng_ == nullptr) return;
  try {
    for (int32_t i = 0; i < count; ++i) {
      if (!AddOneArticle(*entry)) break;
    }
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
  paintBox_->update();
  ShowZoom();
}

// One strip of the entry's article (and the job copies of its
// sub-articles) on the first free slots of the current plate; false when
// the adding must stop.
bool TLogoAppForm::AddOneArticle(const TInfoArticolo& entry) {
  TTrPrj& job = *multiArticleJob_;
  std::unique_ptr<TArticolo> article = LoadCatalogueArticle(*arcMng_, entry);
  if (!article) return false;
  if (job.PlateCount() == 0) {
    std::unique_ptr<TPiastra> plate = arcMng_->LoadPlateCollection(article->PlateName);
    if (!plate) return false;
    job.AddPlate(std::move(plate));
    PostPrivateMessage(FormTreeArt, UM_TREE_REFRESH, reinterpret_cast<intptr_t>(&entry));
  }
  TPiastra& plate = *job.CurrentPlate();
  TAnchorPoint* last = plate.PlaceArticle(article.get());
  if (last == nullptr) {
    AskUser(UiText(kTextNoRoom), UiText(kCaptionError), MB_ICONINFORMATION, this);
    return false;
  }
  TArticolo* added = AddWithSubArticles(job, std::move(article));
  for (int32_t i = 0; i < added->SubArticles->Count() && last != nullptr; ++i) {
    last = plate.PlaceArticle(added->SubArticle(i)->SubCopy);
  }
  if (last != nullptr) HighlightArticle(added, last);
  return true;
}

// The plate view frames every strip of the highlighted article when it
// paints.
void TLogoAppForm::HighlightArticle(TArticolo* article, TAnchorPoint*) {
  if (article == highlightedArticle_) return;
  if (highlightedArticle_ != nullptr) highlightedArticle_->Framed = 0;
  highlightedArticle_ = article;
  if (article != nullptr) article->Framed = 1;
  paintBox_->update();
}

void TLogoAppForm::RemoveHighlightedArticle() {
  if (highlightedArticle_ == nullptr || multiArticleJob_ == nullptr) return;
  // A strip being dragged may go with its article.
  dragAnchor_ = nullptr;
  multiArticleJob_->RemoveArticle(highlightedArticle_);
  highlightedArticle_ = nullptr;
  if (multiArticleJob_->PlateCount() == 0) PostPrivateMessage(FormTreeArt, UM_TREE_CLEAR_REFERENCE);
  paintBox_->update();
}

// Delete anywhere in the main window (its docks included) removes the
// framed article; the key goes on to the widget that has the focus.
void TLogoAppForm::MultiArticleKeyDown(QObject* watched, QEvent* event) {
  if (!multiArticleMode_ || event->type() != QEvent::KeyPress) return;
  if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete) return;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return;
  const QWidget* window = widget->window();
  const bool ours = window == this || (qobject_cast<const QDockWidget*>(window) != nullptr && window->parentWidget() == this);
  // The filter sees the key again for each parent it travels to.
  if (!ours) return;
  if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && focus != widget) return;
  RemoveHighlightedArticle();
}

void TLogoAppForm::FinishMultiJob() {
  if (!multiArticleMode_ || multiArticleJob_ == nullptr) return;
  if (highlightedArticle_ != nullptr) highlightedArticle_->Framed = 0;
  highlightedArticle_ = nullptr;
  SetMultiArticleMode(false);
  TTrPrj* job = multiArticleJob_;
  const int32_t index = projects_->IndexOf(job);
  if (index < 0) {
    multiArticleJob_ = nullptr;
    return;
  }
  if (projects_->CurrentIndex != index) projects_->SetCurrent(index);
  if (job->PlateCount() > 0) {
    job->CreateAllFields();
    FinishNewJob();
    return;
  }
  AskUser(UiText(kTextEmptyJob), UiText(kCaptionError), MB_ICONINFORMATION, this);
  // Closing the job rebuilds the job list and tells the tool windows that
  // no job is current; the job is freed.
  projects_->CloseJob(job);
  multiArticleJob_ = nullptr;
  // The assembly hid the generator and properties windows; the job that
  // becomes current gets them back, as after closing a job.
  if (projects_->Count() > 0) {
    projects_->SetCurrent(0);
    ShowToolWindows();
  }
  paintBox_->update();
}

// Strip placement: a strip is picked up by a press, follows the pointer
// from free slot to free slot where it fits, and is put down on release.
void TLogoAppForm::StripMouseDown(const TPoint& point) {
  TAnchorPoint* anchor = projects_->AnchorAt(point);
  if (anchor == nullptr) return;
  dragAnchor_ = anchor;
  if (anchor->Article != nullptr) {
    HighlightArticle(anchor->Article, anchor);
    anchor->Dragging = 1;
  }
  dragPoint_ = point;
}

void TLogoAppForm::StripMouseMove(const TPoint& point) {
  if (dragAnchor_ == nullptr) return;
  const TPoint offset{point.X - dragPoint_.X, point.Y - dragPoint_.Y};
  TPoint newPoint;
  TAnchorPoint* target = projects_->NearestAnchor(dragPoint_, offset, dragAnchor_, newPoint);
  if (target == nullptr || target == dragAnchor_ || target->Article != nullptr ||
      !projects_->CanPlace(*target, dragAnchor_->Article)) {
    return;
  }
  target->SetArticle(dragAnchor_->Article);
  dragAnchor_->SetArticle(nullptr);
  dragAnchor_->Framed = 0;
  dragAnchor_->Dragging = 0;
  dragAnchor_ = target;
  target->Framed = 1;
  target->Dragging = 1;
  paintBox_->update();
  dragPoint_ = newPoint;
}

void TLogoAppForm::StripMouseUp() {
  if (dragAnchor_ == nullptr) return;
  dragAnchor_->Framed = 0;
  dragAnchor_->Dragging = 0;
  dragAnchor_ = nullptr;
  paintBox_->update();
}
