/*
 * A print-preparation dialog with a choice of four modes, a plate range, a start strip and marker,
 * a repeat count, seven options and an optional replacement article. All values live in rules_,
 * and the controls only mirror them. Each change follows the same cycle. ReadControls copies the
 * widgets into rules_, a rules_ method recomputes values, limits and enabled states, and
 * ApplyRules writes them back. ApplyRules works with updating_ set, so its writes do not start the
 * cycle again. SetJob must come first: without a job, refreshing and choosing a mode do nothing.
 */
#include "output/print/FormPrintPrj.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"
#include "core/model/Articolo.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "output/print/PrintWindowLook.h"
#include "core/model/JobName.h"

namespace {

// The 1..1 range and fallback of 1 hold until ShowNumber sets the real maximum from rules_.
TSpinEdit* IntegerEdit(QWidget* parent, const char* name) {
  auto* edit = new TSpinEdit(parent);
  edit->setObjectName(name);
  edit->setDecimals(0);
  edit->setRange(1, 1);
  edit->SetFallback(1.0);
  return edit;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(name);
  return box;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(name);
  return button;
}

// Spin values are doubles, and nearbyint turns 2.5 into 2 under the default rounding mode.
int32_t Rounded(const TSpinEdit* edit) { return static_cast<int32_t>(std::nearbyint(edit->Value())); }

void ShowNumber(TSpinEdit* edit, QLabel* label, const TPrepNumber& number) {
  // The range is set before the value, so the value is placed against the new bounds 1..Max and
  // not the previous ones.
  edit->setRange(1, number.Max);
  edit->SetValueQuietly(number.Value);
  edit->setEnabled(number.Enabled);
  // Each number's label is enabled and disabled together with its edit. A null label is skipped.
  if (label != nullptr) label->setEnabled(number.Enabled);
}

void ShowControl(QCheckBox* box, const TPrepControl& control) {
  box->setChecked(control.Checked);
  box->setEnabled(control.Enabled);
}

}  // namespace

TFormPrintPrj::TFormPrintPrj(QWidget* owner) : TProgramForm(owner, "FormPrintPrj"), services_(TPrintPrepServices::Program()) {
  setWindowTitle("Prepara la stampa");
  BuildControls();
}

TFormPrintPrj::~TFormPrintPrj() = default;

void TFormPrintPrj::BuildControls() {
  auto* column = new QVBoxLayout(this);
  lInfo_ = new QLabel(this);
  lInfo_->setObjectName("LInfo");
  column->addWidget(lInfo_);

  groupType_ = new QGroupBox("Tipo di stampa", this);
  groupType_->setObjectName("GroupTipo");
  auto* typeGrid = new QGridLayout(groupType_);
  // The array index equals the mode number used by rules_.Mode, ChooseMode and modeButtons_.
  const char* modeNames[4] = {"RBCompleta", "RBPagine", "RBLische", "RBTessere"};
  const char* modeCaptions[4] = {"Stampa completa", "Pagine", "Lische selezionate", "Tessere selezionate"};
  for (int32_t mode = 0; mode < 4; ++mode) {
    modeButtons_[mode] = new QRadioButton(modeCaptions[mode], groupType_);
    modeButtons_[mode]->setObjectName(modeNames[mode]);
    typeGrid->addWidget(modeButtons_[mode], mode, 0);
    // clicked fires only on user clicks or click(), not on setChecked, so ApplyRules checking a
    // button never calls ChooseMode.
    connect(modeButtons_[mode], &QRadioButton::clicked, this, [this, mode] { ChooseMode(mode); });
  }
  lFrom_ = new QLabel("da:", groupType_);
  lTo_ = new QLabel("a:", groupType_);
  editFrom_ = IntegerEdit(groupType_, "EditDa");
  editTo_ = IntegerEdit(groupType_, "EditA");
  auto* range = new QHBoxLayout;
  range->addWidget(lFrom_);
  range->addWidget(editFrom_);
  range->addWidget(lTo_);
  range->addWidget(editTo_);
  typeGrid->addLayout(range, 1, 1);
  column->addWidget(groupType_);

  groupSettings_ = new QGroupBox("Impostazioni", this);
  groupSettings_->setObjectName("GroupImpostazioni");
  auto* grid = new QGridLayout(groupSettings_);
  lStartStrip_ = new QLabel("Lisca di partenza:", groupSettings_);
  lStartMarker_ = new QLabel("Tessera di partenza:", groupSettings_);
  lRepeat_ = new QLabel("Numero ripetizioni:", groupSettings_);
  editStartStrip_ = IntegerEdit(groupSettings_, "EditLisca");
  editStartMarker_ = IntegerEdit(groupSettings_, "EditTessera");
  editRepeat_ = IntegerEdit(groupSettings_, "EditRipetizioni");
  // Repeat gets a fixed upper bound here, but ShowNumber later resets it to rules_.Repeat.Max.
  editRepeat_->setRange(1, TPrintPrepRules::kMaxRepeat);
  grid->addWidget(lStartStrip_, 0, 0);
  grid->addWidget(editStartStrip_, 0, 1);
  grid->addWidget(lStartMarker_, 1, 0);
  grid->addWidget(editStartMarker_, 1, 1);
  grid->addWidget(lRepeat_, 2, 0);
  grid->addWidget(editRepeat_, 2, 1);
  ckRefOnly_ = CheckBox(groupSettings_, "CKRefOnly", "Riferimento solo se varia");
  ckProgressive_ = CheckBox(groupSettings_, "CKProgressive", "Numerazione progressiva");
  ckCompact_ = CheckBox(groupSettings_, "CKCompatta", "Compatta");
  ckGrouped_ = CheckBox(groupSettings_, "CKRaggruppata", "Raggruppata");
  ckSubfields_ = CheckBox(groupSettings_, "CKSubfields", "Stampa solo i sottocampi selezionati");
  ckEmpty_ = CheckBox(groupSettings_, "CKEmptyMarkers", "Stampa tessere vuote");
  ckHeaders_ = CheckBox(groupSettings_, "CKHeaders", "Gestione intestazioni");
  int row = 3;
  for (QCheckBox* box : {ckRefOnly_, ckProgressive_, ckCompact_, ckGrouped_, ckSubfields_, ckEmpty_, ckHeaders_}) {
    grid->addWidget(box, row++, 0, 1, 2);
  }
  column->addWidget(groupSettings_);

  btnSelectAll_ = Button(this, "BtnSelectAll", "Seleziona tutto");
  btnChangeArticle_ = Button(this, "BtnChangeArticle", "Cambia articolo");
  btnReset_ = Button(this, "BtnReset", "Reset");
  // The reset button and the article label stay hidden until ChangeArticle accepts a choice.
  btnReset_->hide();
  auto* commands = new QHBoxLayout;
  commands->addWidget(btnSelectAll_);
  commands->addWidget(btnChangeArticle_);
  commands->addWidget(btnReset_);
  commands->addStretch(1);
  column->addLayout(commands);
  lArticle_ = new QLabel(this);
  lArticle_->setObjectName("LArticle");
  lArticle_->hide();
  column->addWidget(lArticle_);

  btnOk_ = Button(this, "BtnOk", "OK");
  btnOk_->setDefault(true);
  btnCancel_ = Button(this, "BtnCancel", "Annulla");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOk_);
  buttons->addWidget(btnCancel_);
  column->addLayout(buttons);

  // Only these three edits and two check boxes recompute at once. The plate range and the other
  // boxes are read at the next ReadControls.
  for (TSpinEdit* edit : {editStartStrip_, editStartMarker_, editRepeat_}) edit->OnChange = [this] { UpdateControls(); };
  for (QCheckBox* box : {ckGrouped_, ckSubfields_}) connect(box, &QCheckBox::clicked, this, [this] { UpdateControls(); });
  connect(btnSelectAll_, &QPushButton::clicked, this, [this] { SelectAll(); });
  connect(btnChangeArticle_, &QPushButton::clicked, this, [this] { ChangeArticle(); });
  connect(btnReset_, &QPushButton::clicked, this, [this] { ResetArticle(); });
  connect(btnOk_, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(btnCancel_, &QPushButton::clicked, this, [this] { done(2); });
}

void TFormPrintPrj::showEvent(QShowEvent* event) {
  // Texts are set on every show. The grouped caption and hint come from rules_ because they follow
  // its state.
  ApplyTexts();
  ApplyPrintWindowLook(this, UiText(6281), {groupType_, groupSettings_},
                       {editFrom_, editTo_, editStartStrip_, editStartMarker_, editRepeat_}, true);
  TProgramForm::showEvent(event);
}

void TFormPrintPrj::ApplyTexts() {
  groupType_->setTitle(UiText(6282));
  // The four mode captions are consecutive UiText entries in button order.
  for (int32_t mode = 0; mode < 4; ++mode) modeButtons_[mode]->setText(UiText(6283 + mode));
  lFrom_->setText(UiText(6287));
  lTo_->setText(UiText(6288));
  groupSettings_->setTitle(UiText(6289));
  lStartStrip_->setText(UiText(6290));
  lStartMarker_->setText(UiText(6291));
  lRepeat_->setText(UiText(6292));
  ckRefOnly_->setText(UiText(6293));
  ckProgressive_->setText(UiText(6294));
  ckCompact_->setText(UiText(6295));
  ckGrouped_->setText(UiText(rules_.GroupedCaption));
  ckGrouped_->setToolTip(UiText(rules_.GroupedHint));
  btnOk_->setText(UiText(1501));
  btnCancel_->setText(UiText(1500));
  ckSubfields_->setText(UiText(6414));
  btnSelectAll_->setText(UiText(6433));
  btnChangeArticle_->setText(UiText(6434));
  ckEmpty_->setText(UiText(6435));
  ckHeaders_->setText(UiText(6436));
  btnReset_->setText(UiText(6439));
}

void TFormPrintPrj::SetJob(TTrPrj* job) {
  // boundJob_ and job_ start equal. A new job also drops any article chosen for the previous one.
  boundJob_ = job_ = job;
  ForgetArticle();
  RefreshPage();
}

void TFormPrintPrj::ForgetArticle() {
  article_.reset();
  plateTemplate_.reset();
  pending_ = false;
  btnReset_->hide();
  lArticle_->hide();
}

void TFormPrintPrj::RefreshPage() {
  if (job_ == nullptr) return;
  lInfo_->setText(UiText(6297) + " " + JobNameText(*job_));
  TPiastra* first = job_->Plate(0);
  TArticolo* article = job_->ArticleCount() > 0 ? job_->Article(0) : nullptr;
  rules_.PlateCount = job_->PlateCount();
  // A missing first plate or first article counts as zero strips or zero markers.
  rules_.StripsOnFirstPlate = first != nullptr ? first->StripCount() : 0;
  rules_.MarkersOfFirstArticle = article != nullptr ? article->Fields->Count() : 0;
  rules_.ArticleCount = job_->ArticleCount();
  // The controls are read first, so rules_.RefreshPage starts from what they show.
  ReadControls();
  // The strip and marker start at 1 before FirstSelectedPosition receives them.
  int32_t strip = 1, marker = 1;
  job_->FirstSelectedPosition(strip, marker);
  rules_.RefreshPage(strip, marker);
  ApplyRules();
}

void TFormPrintPrj::ReadControls() {
  rules_.FromPlate.Value = Rounded(editFrom_);
  rules_.ToPlate.Value = Rounded(editTo_);
  rules_.FirstStrip.Value = Rounded(editStartStrip_);
  rules_.FirstMarker.Value = Rounded(editStartMarker_);
  rules_.Repeat.Value = Rounded(editRepeat_);
  rules_.RefOnlyWhenChanged.Checked = ckRefOnly_->isChecked();
  rules_.ProgressiveNumbering.Checked = ckProgressive_->isChecked();
  rules_.Compact.Checked = ckCompact_->isChecked();
  rules_.Grouped.Checked = ckGrouped_->isChecked();
  rules_.SelectedSubfieldsOnly.Checked = ckSubfields_->isChecked();
  rules_.PrintEmptyMarkers.Checked = ckEmpty_->isChecked();
  rules_.HeaderHandling.Checked = ckHeaders_->isChecked();
}

void TFormPrintPrj::ApplyRules() {
  // While this is set, UpdateControls and ChooseMode return at once, so the writes below do not
  // restart the cycle.
  updating_ = true;
  modeButtons_[rules_.Mode]->setChecked(true);
  ShowNumber(editFrom_, lFrom_, rules_.FromPlate);
  ShowNumber(editTo_, lTo_, rules_.ToPlate);
  ShowNumber(editStartStrip_, lStartStrip_, rules_.FirstStrip);
  ShowNumber(editStartMarker_, lStartMarker_, rules_.FirstMarker);
  ShowNumber(editRepeat_, lRepeat_, rules_.Repeat);
  ShowControl(ckRefOnly_, rules_.RefOnlyWhenChanged);
  ShowControl(ckProgressive_, rules_.ProgressiveNumbering);
  ShowControl(ckCompact_, rules_.Compact);
  ShowControl(ckGrouped_, rules_.Grouped);
  ShowControl(ckSubfields_, rules_.SelectedSubfieldsOnly);
  ShowControl(ckEmpty_, rules_.PrintEmptyMarkers);
  ShowControl(ckHeaders_, rules_.HeaderHandling);
  btnSelectAll_->setEnabled(rules_.MarkerCommandsEnabled);
  btnChangeArticle_->setEnabled(rules_.MarkerCommandsEnabled);
  // Refreshed here as well as in ApplyTexts, because an update of rules_ can change GroupedCaption
  // and GroupedHint.
  ckGrouped_->setText(UiText(rules_.GroupedCaption));
  ckGrouped_->setToolTip(UiText(rules_.GroupedHint));
  updating_ = false;
}

void TFormPrintPrj::UpdateControls() {
  // This ignores the edits' and boxes' signals while ApplyRules is writing to them.
  if (updating_) return;
  ReadControls();
  rules_.UpdateControls();
  ApplyRules();
}

void TFormPrintPrj::SetStartPosition(int32_t strip, int32_t marker) {
  // Each value is clamped to 1..Max, so strip 9 with a maximum of 6 becomes 6. Only rules_
  // changes, and callers apply it afterwards.
  rules_.FirstStrip.Value = std::clamp(strip, 1, rules_.FirstStrip.Max);
  rules_.FirstMarker.Value = std::clamp(marker, 1, rules_.FirstMarker.Max);
}

void TFormPrintPrj::ChooseMode(int32_t mode) {
  if (updating_ || job_ == nullptr) return;
  // The controls are read first so values typed before the mode change survive in rules_.
  ReadControls();
  rules_.Mode = mode;
  int32_t strip = 1, marker = 1;
  // Only the two selection modes take their start from the job's selection. Strip mode starts at
  // marker 1, and the other modes keep the typed start.
  if (mode == pmSelectedStrips || mode == pmSelectedMarkers) job_->FirstSelectedPosition(strip, marker);
  if (mode == pmSelectedStrips) SetStartPosition(strip, 1);
  if (mode == pmSelectedMarkers) SetStartPosition(strip, marker);
  rules_.UpdateControls();
  ApplyRules();
}

void TFormPrintPrj::SelectAll() {
  if (job_ == nullptr) return;
  // Selects the job's filled fields, then moves the start position to the first of them. The other
  // values are read from the controls first, so ApplyRules shows them unchanged.
  job_->SelectFilledFields();
  ReadControls();
  int32_t strip = 1, marker = 1;
  job_->FirstSelectedPosition(strip, marker);
  SetStartPosition(strip, marker);
  ApplyRules();
}

void TFormPrintPrj::ChangeArticle() {
  TCatalogueChoice choice = services_.ChooseArticle(this);
  // A choice without both an article and a plate template leaves the current state untouched.
  if (!choice.Article || !choice.PlateTemplate) return;
  article_ = std::move(choice.Article);
  plateTemplate_ = std::move(choice.PlateTemplate);
  // Marks the chosen article as pending. ForgetArticle clears this again.
  pending_ = true;
  btnReset_->show();
  lArticle_->setText(UiText(6438) + UiString(article_->Name));
  lArticle_->show();
}

// Drops the chosen article and template, and hides the reset button and the article label.
void TFormPrintPrj::ResetArticle() { ForgetArticle(); }
