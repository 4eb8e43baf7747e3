// The main window's open jobs: the set of jobs bound to the plate view, the
// plate tabs and the job combo box, and what follows a change of the
// current job.
#include <QComboBox>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/model/Commessa.h"
#include "core/model/TrProjects.h"
#include "core/settings/LangTable.h"

void TLogoAppForm::CreateProjects() {
  projects_ = std::make_unique<TTrProjects>();
  plateTabs_ = std::make_unique<TPlateTabBar>(tabControl_);
  jobComboBox_ = std::make_unique<TJobComboBoxControl>(cbProjects_);
  projects_->PaintBox = paintBox_;
  projects_->TabControl = plateTabs_.get();
  projects_->BindComboBox(jobComboBox_.get());
  projects_->OnChangeJob = [this](TTrPrj* job) { JobChanged(job); };
  paintBox_->SetOnPaint([this] {
    if (projects_) projects_->PaintCurrentPlate();
  });
  plateTabs_->SetOnChange([this](TPiastra* plate) {
    if (projects_ && plate != nullptr) projects_->SelectPlate(plate);
  });
}

void TLogoAppForm::JobChanged(TTrPrj* job) {
  if (FormProp != nullptr) FormProp->SetJob(job);
  if (FormGen != nullptr) FormGen->SetJob(job);
  ShowZoom();
  UpdateCaption();
  RequestCommandState();
}

// The program's name and version, then the current job's articles, then
// the open job order's name (cut before the first occurrence of its
// extension) when it has an extension.
void TLogoAppForm::UpdateCaption() {
  std::string caption = std::string(kApplicationTitle) + " " + kVersionText;
  if (TTrPrj* job = projects_ ? projects_->Current() : nullptr) {
    job->UpdateArticleList();
    caption += "  " + job->ArticleList;
  }
  if (Commessa) {
    const std::filesystem::path file(Commessa->FileName);
    const std::string extension = file.extension().string();
    if (!extension.empty()) {
      const std::string name = file.filename().string();
      caption += " - " + LangText(6681) + ":" + name.substr(0, name.find(extension));
    }
  }
  setWindowTitle(UiString(caption));
}

// The zoom as a whole percentage, halves to even.
void TLogoAppForm::ShowZoom() {
  const long double zoom = projects_ ? projects_->CurrentZoom() : 1.0L;
  const auto percent = static_cast<long long>(std::nearbyint(zoom * 100));
  cbZoom_->setEditText(QString::number(percent));
}
