/*
 * Runs the printer centring and calibration window. The working offsets offsetX_ and offsetY_ are
 * in hundredths of a millimetre, with Y negated compared with the stored settings. LoadValues
 * fills them and the calibration controls from the single-printer settings or from device
 * DeviceNumber's arrays. ApplyEdits adds the typed millimetre corrections, and StoreValues negates
 * Y back when writing. Calibration articles are read into articles_, and a combo index maps to its
 * TInfoCal entry through ChosenArticle. The two print buttons are hidden but connected; each one
 * runs its print inside RunShowingErrors.
 */
#include "output/setup/FormCentraStampante.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/MainWindowServices.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SettingsFile.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"
#include "core/settings/GlobalSettings.h"
#include "output/print/PrintWindowLook.h"
#include "output/setup/CentringPrints.h"
#include "output/setup/SetupWindowParts.h"
#include "platform/print/PrintDocument.h"
#include "platform/print/PrinterObject.h"

namespace {

// Each panel's label i gets text number first + i; for example, the third laser label (index 2)
// gets 6453.
constexpr int32_t kLaserTextFirst = 6451;
constexpr int32_t kThermalTextFirst = 6460;

// Fills the caller's array with kPanelLabels word-wrapped labels named after the panel, from
// "Label1" up to "Label9".
QFrame* MakePanel(QWidget* parent, const char* name, std::array<QLabel*, TFormCentraStampante::kPanelLabels>& labels) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(panel);
  for (size_t i = 0; i < labels.size(); ++i) {
    labels[i] = new QLabel(panel);
    labels[i]->setObjectName(QString("%1Label%2").arg(name).arg(i + 1));
    labels[i]->setWordWrap(true);
    layout->addWidget(labels[i]);
  }
  layout->addStretch();
  return panel;
}

}  // namespace

TFormCentraStampante::TFormCentraStampante(QWidget* owner) : TProgramForm(owner, "FormCentraStampante") {
  setWindowTitle("Correzione_Punto_Zero_Stampante_Laser");
  BuildControls();
  connect(btnOK_, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(btnAbort_, &QPushButton::clicked, this, [this] { reject(); });
  connect(btnSetup_, &QPushButton::clicked, this, [this] { SetupPrinter(); });
  connect(btnPrintTarget_, &QPushButton::clicked, this, [this] { RunShowingErrors([this] { PrintCentringTarget(); }); });
  connect(btnPrintCalibration_, &QPushButton::clicked, this, [this] { RunShowingErrors([this] { PrintCalibrationPage(); }); });
}

void TFormCentraStampante::BuildControls() {
  auto* grid = new QGridLayout(this);
  panelLaser_ = MakePanel(this, "PanelLaser", laserLabels_);
  panelThermal_ = MakePanel(this, "PanelTermica", thermalLabels_);
  grid->addWidget(panelLaser_, 0, 0, 1, 2);
  grid->addWidget(panelThermal_, 0, 2, 1, 2);

  // Corrections are typed in millimetres with 3 decimals, but ApplyEdits multiplies by 100 and
  // rounds: 1.234 mm becomes 123.4, which becomes 123 hundredths.
  editX_ = MakeSetupEdit(this, "EditX", -1000.0, 1000.0, 3, 0.1);
  editY_ = MakeSetupEdit(this, "EditY", -1000.0, 1000.0, 3, 0.1);
  grid->addWidget(new QLabel("X (mm):", this), 1, 0);
  grid->addWidget(editX_, 1, 1);
  grid->addWidget(new QLabel("Y (mm):", this), 1, 2);
  grid->addWidget(editY_, 1, 3);
  ckTermica_ = new QCheckBox("Stampante termica", this);
  ckTermica_->setObjectName("CKTermica");
  grid->addWidget(ckTermica_, 2, 0, 1, 4);

  lCalibration_ = MakeSetupLabel(this, "LCalibration", "Calibrazione:");
  lArticleSize_ = MakeSetupLabel(this, "LArticleSize", "Dimensioni articolo di test");
  grid->addWidget(lCalibration_, 3, 0, 1, 2);
  grid->addWidget(lArticleSize_, 3, 2, 1, 2);
  // Measured calibration lengths are in millimetres, from 0 up, and StoreValues copies them as
  // float.
  eCalX_ = MakeSetupEdit(this, "ECalX", 0.0, 100000.0, 3, 0.1);
  eCalY_ = MakeSetupEdit(this, "ECalY", 0.0, 100000.0, 3, 0.1);
  cBoxArtX_ = new QComboBox(this);
  cBoxArtX_->setObjectName("CBoxArtX");
  cBoxArtY_ = new QComboBox(this);
  cBoxArtY_->setObjectName("CBoxArtY");
  grid->addWidget(new QLabel("X (mm):", this), 4, 0);
  grid->addWidget(eCalX_, 4, 1);
  grid->addWidget(cBoxArtX_, 4, 2, 1, 2);
  grid->addWidget(new QLabel("Y (mm):", this), 5, 0);
  grid->addWidget(eCalY_, 5, 1);
  grid->addWidget(cBoxArtY_, 5, 2, 1, 2);

  btnSetup_ = MakeSetupButton(this, "BtnSetup", "Imposta stampante");
  btnPrintTarget_ = MakeSetupButton(this, "BtnPrintTarget", QString());
  btnPrintCalibration_ = MakeSetupButton(this, "BtnPrintCalibration", QString());
  // Hidden in the layout, yet still connected, so calling the print methods directly works.
  btnPrintTarget_->hide();
  btnPrintCalibration_->hide();
  btnOK_ = MakeSetupButton(this, "BtnOK", "OK");
  btnOK_->setDefault(true);
  btnAbort_ = MakeSetupButton(this, "BtnAbort", "&Abort");
  auto* buttons = new QHBoxLayout();
  for (QPushButton* button : {btnSetup_, btnPrintTarget_, btnPrintCalibration_}) buttons->addWidget(button);
  buttons->addStretch();
  buttons->addWidget(btnOK_);
  buttons->addWidget(btnAbort_);
  grid->addLayout(buttons, 6, 0, 1, 4);
}

void TFormCentraStampante::ApplyTexts() {
  ApplyPrintWindowLook(this, UiText(6105), {panelLaser_, panelThermal_}, {editX_, editY_, eCalX_, eCalY_}, true);
  btnPrintTarget_->setText(UiText(6106));
  // Both print buttons take the same text number.
  btnPrintCalibration_->setText(UiText(6106));
  btnOK_->setText(UiText(1501));
  btnAbort_->setText(UiText(1500));
  btnSetup_->setText(UiText(6354));
  ckTermica_->setText(UiText(6444));
  lCalibration_->setText(UiText(6632));
  lArticleSize_->setText(UiText(6633));
  for (int i = 0; i < kPanelLabels; ++i) {
    laserLabels_[static_cast<size_t>(i)]->setText(UiText(kLaserTextFirst + i));
    thermalLabels_[static_cast<size_t>(i)]->setText(UiText(kThermalTextFirst + i));
  }
}

void TFormCentraStampante::FormShow() {
  // Zeroing the corrections on each showing keeps values typed earlier from being added to freshly
  // loaded offsets.
  editX_->SetValueQuietly(0.0);
  editY_->SetValueQuietly(0.0);
  ApplyTexts();
  ReadCalibrationArticles();
  LoadValues();
}

int TFormCentraStampante::exec() {
  return PreparedForShowing([this] { FormShow(); }) ? TProgramForm::exec() : Rejected;
}

void TFormCentraStampante::ReadCalibrationArticles() {
  // Articles and lists are emptied before the read, so if the reader raises, no list from an
  // earlier showing is left behind.
  articles_ = TCalibrationArticles();
  cBoxArtX_->clear();
  cBoxArtY_->clear();
  articles_ = ::ReadCalibrationArticles(ProgramFile(kCalibrationArticleFile));
  for (const TInfoCal& article : articles_.X) cBoxArtX_->addItem(CalibrationDisplayName(article.Text, MainWindowLanguage()));
  for (const TInfoCal& article : articles_.Y) cBoxArtY_->addItem(CalibrationDisplayName(article.Text, MainWindowLanguage()));
}

// A stored index outside the list, or -1, shows no choice.
void TFormCentraStampante::FillArticleList(QComboBox* box, const std::vector<TInfoCal>& articles, int32_t chosen) {
  box->setCurrentIndex(chosen >= 0 && static_cast<size_t>(chosen) < articles.size() ? chosen : -1);
}

void TFormCentraStampante::LoadValues() {
  const bool multi = MultiDeviceMode != 0;
  // The printer setup button is offered only in single mode.
  btnSetup_->setVisible(!multi);
  if (multi) {
    const size_t n = static_cast<size_t>(DeviceNumber - 1);
    offsetX_ = DeviceOffsets.at(n).X;
    // Y is negated on load: a stored 250 becomes a working offsetY_ of -250, and StoreValues turns
    // it back.
    offsetY_ = -DeviceOffsets.at(n).Y;
    ckTermica_->setChecked(DeviceThermal.at(n) != 0);
    eCalX_->SetValueQuietly(DeviceCalibration.at(n).X);
    eCalY_->SetValueQuietly(DeviceCalibration.at(n).Y);
    FillArticleList(cBoxArtX_, articles_.X, DeviceCalibArticleX.at(n));
    FillArticleList(cBoxArtY_, articles_.Y, DeviceCalibArticleY.at(n));
  } else {
    offsetX_ = PrinterOffsetX;
    offsetY_ = -PrinterOffsetY;
    ckTermica_->setChecked(ThermalPrinter != 0);
    eCalX_->SetValueQuietly(Calibration.X);
    eCalY_->SetValueQuietly(Calibration.Y);
    FillArticleList(cBoxArtX_, articles_.X, CalibArticleX);
    FillArticleList(cBoxArtY_, articles_.Y, CalibArticleY);
  }
}

void TFormCentraStampante::ApplyEdits() {
  // Example: offsetX_ 100 with 1.25 typed gives 225. An empty edit adds nothing.
  if (!editX_->IsEmpty()) offsetX_ += RoundedEdit(editX_, 100.0);
  if (!editY_->IsEmpty()) offsetY_ += RoundedEdit(editY_, 100.0);
}

const TInfoCal* TFormCentraStampante::ChosenArticle(const QComboBox* box, const std::vector<TInfoCal>& articles) const {
  const int index = box->currentIndex();
  // Gives null for no selection (-1) or an index past the list; the pointer stays valid only until
  // articles_ is read again.
  return index >= 0 && static_cast<size_t>(index) < articles.size() ? &articles[static_cast<size_t>(index)] : nullptr;
}

float TFormCentraStampante::NominalLength(const QComboBox* box, const std::vector<TInfoCal>& articles) const {
  const TInfoCal* article = ChosenArticle(box, articles);
  // -1 marks "no article chosen" in the stored reference length.
  return article != nullptr ? article->Length : -1.0f;
}

void TFormCentraStampante::StoreValues() {
  // An empty measured edit is stored as 0.
  const TSinglePair measured{static_cast<float>(eCalX_->IsEmpty() ? 0.0 : eCalX_->Value()),
                             static_cast<float>(eCalY_->IsEmpty() ? 0.0 : eCalY_->Value())};
  const TSinglePair nominal{NominalLength(cBoxArtX_, articles_.X), NominalLength(cBoxArtY_, articles_.Y)};
  const uint8_t thermal = ckTermica_->isChecked() ? 1 : 0;
  if (MultiDeviceMode != 0) {
    const size_t n = static_cast<size_t>(DeviceNumber - 1);
    DeviceOffsets.at(n) = TOffsetPair{offsetX_, -offsetY_};
    DeviceThermal.at(n) = thermal;
    // Landscape is recorded only in multi mode: orientation value 2 gives 1, any other value gives
    // 0.
    DeviceLandscape.at(n) = Printer().DeviceMode().Settings().Orientation == 2 ? 1 : 0;
    DeviceCalibration.at(n) = measured;
    DeviceCalibrationRef.at(n) = nominal;
    // The raw combo index is stored, including -1 when nothing is chosen, and LoadValues turns an
    // invalid index back into no choice.
    DeviceCalibArticleX.at(n) = cBoxArtX_->currentIndex();
    DeviceCalibArticleY.at(n) = cBoxArtY_->currentIndex();
  } else {
    PrinterOffsetX = offsetX_;
    PrinterOffsetY = -offsetY_;
    ThermalPrinter = thermal;
    Calibration = measured;
    CalibrationRef = nominal;
    CalibArticleX = cBoxArtX_->currentIndex();
    CalibArticleY = cBoxArtY_->currentIndex();
  }
}

void TFormCentraStampante::BtnOKClick() {
  // The edits must be added before StoreValues copies the offsets, or the typed correction would
  // be lost.
  ApplyEdits();
  StoreValues();
  SaveSettingsFile();
  accept();
}

void TFormCentraStampante::SetupPrinter() {
  main_window::PrinterSetupExecute();
}

void TFormCentraStampante::PrintCentringTarget() {
  ApplyEdits();
  // After being added, the corrections are cleared, so a later OK or reprint does not add them a
  // second time.
  editX_->SetValueQuietly(0.0);
  editY_->SetValueQuietly(0.0);
  TPrintDocument document(Printer(), PlotterType, WindowsVersion);
  document.BeginDoc("UCentr");
  TCentringPlacement placement;
  placement.OffsetX = offsetX_;
  placement.OffsetY = offsetY_;
  placement.Thermal = ckTermica_->isChecked();
  // Landscape comes from the opened document and picks which page edge the thermal placement
  // measures from.
  placement.Landscape = document.Landscape();
  PlayCentringTarget(document.Canvas(), ProgramFile(kCentringTargetFile), placement);
  document.EndDoc();
}

void TFormCentraStampante::PrintCalibrationPage() {
  TPrintDocument document(Printer(), PlotterType, WindowsVersion);
  document.BeginDoc("Calibration_Page");
  // An axis whose article is null, because nothing is chosen, prints no marks.
  DrawCalibrationPage(document.Canvas(), ChosenArticle(cBoxArtX_, articles_.X), ChosenArticle(cBoxArtY_, articles_.Y));
  document.EndDoc();
}
