/*
 * Runs the configuration window. LoadValues copies the settings into the controls on every
 * showing, and BtnOKClick writes back the overflow percentages, font precision, thermal
 * corrections and multi-device flag, then saves the file. The jobs folder and the two generator
 * boxes write straight into the settings when they change, so Cancel does not undo them. updating_
 * keeps LoadValues and DefaultClick from running the generator handler while they set the boxes.
 */
#include "output/setup/FormOptions.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/widgets/SettingsFile.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrState.h"
#include "core/settings/GlobalSettings.h"
#include "output/print/PrintWindowLook.h"
#include "output/setup/SetupWindowParts.h"
#include "core/settings/DesignCaptions.h"

namespace {

QCheckBox* MakeBox(QWidget* parent, const char* name, const QString& caption) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

}  // namespace

TFormOptions::TFormOptions(QWidget* owner) : TProgramForm(owner, "FormOptions") {
  setWindowTitle("Configurazione");
  BuildControls();
  connect(btnBrowse_, &QPushButton::clicked, this, [this] { BrowseClick(); });
  connect(btnDefault_, &QPushButton::clicked, this, [this] { DefaultClick(); });
  connect(btnOK_, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(btnCancel_, &QPushButton::clicked, this, [this] { reject(); });
  connect(ckGen_, &QCheckBox::toggled, this, [this] { GeneratorBoxChanged(); });
  connect(ckAutoNewGen_, &QCheckBox::toggled, this, [this] { GeneratorBoxChanged(); });
}

void TFormOptions::BuildControls() {
  auto* grid = new QGridLayout(this);
  lHeading1_ = MakeSetupLabel(this, "LHeading1", QString());
  lHeading2_ = MakeSetupLabel(this, "LHeading2", QString());
  lHorizontal_ = MakeSetupLabel(this, "LHorizontal", "Orizzontale:");
  lVertical_ = MakeSetupLabel(this, "LVertical", "Verticale:");
  // Whole percentages from 0 to 40, copied to OverflowPercentH and OverflowPercentV at OK.
  eOvX_ = MakeSetupEdit(this, "EOvX", 0.0, 40.0, 0, 1.0);
  eOvY_ = MakeSetupEdit(this, "EOvY", 0.0, 40.0, 0, 1.0);
  grid->addWidget(lHeading1_, 0, 0, 1, 4);
  grid->addWidget(lHeading2_, 1, 0, 1, 4);
  grid->addWidget(lHorizontal_, 2, 0);
  grid->addWidget(eOvX_, 2, 1);
  grid->addWidget(lVertical_, 2, 2);
  grid->addWidget(eOvY_, 2, 3);

  // The precision and the thermal corrections stay hidden.
  lFontPrec_ = MakeSetupLabel(this, "LFontPrec", QString());
  lFontPrecLow_ = MakeSetupLabel(this, "LFontPrecLow", QString());
  lFontPrecHigh_ = MakeSetupLabel(this, "LFontPrecHigh", QString());
  eFontPrec_ = MakeSetupEdit(this, "EFontPrec", 1.0, 20.0, 0, 1.0);
  lThermal_ = MakeSetupLabel(this, "LThermal", QString());
  // Corrections are typed with 2 decimals and stored times 100: 0.25 is saved as 25, and
  // LoadValues divides by 100 again.
  eTermErrV_ = MakeSetupEdit(this, "ETermErrV", -1000.0, 1000.0, 2, 0.01);
  eTermErrH_ = MakeSetupEdit(this, "ETermErrH", -1000.0, 1000.0, 2, 0.01);
  // Although hidden, these controls are still loaded and written back at OK, so their stored
  // values pass through the window.
  for (QWidget* hidden : std::initializer_list<QWidget*>{lFontPrec_, lFontPrecLow_, lFontPrecHigh_, eFontPrec_,
                                                         lThermal_, eTermErrV_, eTermErrH_}) {
    hidden->hide();
  }

  ckMultiPlotter_ = MakeBox(this, "CKMultiPlotter", QString::fromUtf8("Abilita modalità multiplotter"));
  grid->addWidget(ckMultiPlotter_, 3, 0, 1, 4);
  lPrjPathCaption_ = MakeSetupLabel(this, "LPrjPathCaption", QString());
  lPrjPath_ = MakeSetupLabel(this, "LPrjPath", QString());
  lPrjPath_->setFrameShape(QFrame::StyledPanel);
  btnBrowse_ = MakeSetupButton(this, "BtnBrowse", design_caption::kBrowse);
  grid->addWidget(lPrjPathCaption_, 4, 0, 1, 4);
  grid->addWidget(lPrjPath_, 5, 0, 1, 3);
  grid->addWidget(btnBrowse_, 5, 3);
  ckGen_ = MakeBox(this, "CkGen", "Generatore: usa routines avanzate");
  ckAutoNewGen_ = MakeBox(this, "CKAutoNewGen", "Apri automaticamente griglia nuovo generatore");
  grid->addWidget(ckGen_, 6, 0, 1, 4);
  grid->addWidget(ckAutoNewGen_, 7, 0, 1, 4);

  btnOK_ = MakeSetupButton(this, "BtnOK", "OK");
  btnOK_->setDefault(true);
  btnCancel_ = MakeSetupButton(this, "BtnCancel", "Annulla");
  btnDefault_ = MakeSetupButton(this, "BtnDefault", "Default");
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(btnDefault_);
  buttons->addStretch();
  buttons->addWidget(btnOK_);
  buttons->addWidget(btnCancel_);
  grid->addLayout(buttons, 8, 0, 1, 4);
}

// FormShow runs before every showing, so values changed but not confirmed at an earlier showing
// are reloaded from the settings.
void TFormOptions::showEvent(QShowEvent* event) {
  FormShow();
  TProgramForm::showEvent(event);
}

void TFormOptions::ApplyTexts() {
  ApplyPrintWindowLook(this, UiText(6269), {}, {eOvX_, eOvY_, eFontPrec_, eTermErrV_, eTermErrH_}, true);
  lHeading1_->setText(UiText(6270));
  lHeading2_->setText(UiText(6271));
  lHorizontal_->setText(UiText(6272));
  lVertical_->setText(UiText(6273));
  lFontPrec_->setText(UiText(6274));
  lFontPrecLow_->setText(UiText(6275));
  lFontPrecHigh_->setText(UiText(6276));
  btnOK_->setText(UiText(1501));
  btnCancel_->setText(UiText(1500));
  btnDefault_->setText(UiText(6277));
  lThermal_->setText(UiText(6450));
  lPrjPathCaption_->setText(UiText(6636));
  ckMultiPlotter_->setText(UiText(6410));
  ckGen_->setText(UiText(6653));
  ckAutoNewGen_->setText(UiText(6735));
}

void TFormOptions::FormShow() {
  ApplyTexts();
  LoadValues();
}

void TFormOptions::LoadValues() {
  updating_ = true;
  eOvX_->SetValueQuietly(OverflowPercentH);
  eOvY_->SetValueQuietly(OverflowPercentV);
  eFontPrec_->SetValueQuietly(FontPrecision);
  ckMultiPlotter_->setChecked(MultiDeviceMode != 0);
  eTermErrV_->SetValueQuietly(ThermalCorrectionV / 100.0);
  eTermErrH_->SetValueQuietly(ThermalCorrectionH / 100.0);
  lPrjPath_->setText(QString::fromLocal8Bit(JobsFolderSetting.c_str()));
  ckGen_->setChecked(UseNewGen != 0);
  ckAutoNewGen_->setChecked(AutoOpenNewTabGen != 0);
  updating_ = false;
}

// Both flags are read from both boxes whenever either one toggles, and they apply at once, without
// OK.
void TFormOptions::GeneratorBoxChanged() {
  if (updating_) return;
  UseNewGen = ckGen_->isChecked() ? 1 : 0;
  AutoOpenNewTabGen = ckAutoNewGen_->isChecked() ? 1 : 0;
}

void TFormOptions::BrowseClick() {
  QFileDialog dialog(this, UiText(6637), QString::fromLocal8Bit(ProjectsDir().c_str()));
  dialog.setObjectName("FolderDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setLabelText(QFileDialog::LookIn, UiText(6638));
  // Cancel or an empty selection leaves the jobs folder setting unchanged.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  QString folder = dialog.selectedFiles().first();
  // A trailing slash is added so the setting always ends in one, for example "jobs" becomes
  // "jobs/".
  if (!folder.endsWith('/')) folder += '/';
  JobsFolderSetting = folder.toLocal8Bit().toStdString();
  lPrjPath_->setText(folder);
}

// The jobs folder and generator flags are written to the settings at once, while the edits and the
// multi-device box reach the settings only through OK.
void TFormOptions::DefaultClick() {
  updating_ = true;
  eOvX_->SetValueQuietly(3);
  eOvY_->SetValueQuietly(10);
  eFontPrec_->SetValueQuietly(3);
  ckMultiPlotter_->setChecked(false);
  JobsFolderSetting = kDefaultJobsFolder;
  lPrjPath_->setText(QString::fromLatin1(kDefaultJobsFolder));
  UseNewGen = 1;
  ckGen_->setChecked(true);
  AutoOpenNewTabGen = 0;
  ckAutoNewGen_->setChecked(false);
  updating_ = false;
}

void TFormOptions::BtnOKClick() {
  // Each value is rounded to a whole number, so the overflow and precision settings hold integers.
  OverflowPercentH = RoundedEdit(eOvX_);
  OverflowPercentV = RoundedEdit(eOvY_);
  FontPrecision = RoundedEdit(eFontPrec_);
  ThermalCorrectionV = RoundedEdit(eTermErrV_, 100.0);
  ThermalCorrectionH = RoundedEdit(eTermErrH_, 100.0);
  // Only the checkbox is written; the window does not change the per-device arrays.
  MultiDeviceMode = ckMultiPlotter_->isChecked() ? 1 : 0;
  SaveSettingsFile();
  accept();
}
