// Print preparation: turns the bound job into a spool file, the whole job,
// a range of plates, the selected strips or the selected markers, with start
// position, repetitions and options; in the selected-markers mode the texts
// may be printed on another article through a new job made for it.
#pragma once

#include <filesystem>
#include <memory>

#include "app/widgets/ProgramForm.h"
#include "output/print/PrintPrepRules.h"
#include "output/print/PrintPrepServices.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TArticolo;
class TPiastra;
class TSpinEdit;
class TTrPrj;

class TFormPrintPrj : public TProgramForm {
 public:
  explicit TFormPrintPrj(QWidget* owner);
  ~TFormPrintPrj() override;

  void SetJob(TTrPrj* job);
  TTrPrj* Job() const { return job_; }
  // The spool file of the last confirmed preparation.
  const std::filesystem::path& SpoolFile() const { return spoolFile_; }
  bool ArticleChangePending() const { return pending_; }
  const TArticolo* ChosenArticle() const { return article_.get(); }
  TPrintPrepServices& Services() { return services_; }
  const TPrintPrepRules& Rules() const { return rules_; }

  // Commands.
  void ChooseMode(int32_t mode);
  void SelectAll();
  void ChangeArticle();
  void ResetArticle();
  void Confirm();

  QLabel* LInfo() const { return lInfo_; }
  QRadioButton* ModeButton(int32_t mode) const { return modeButtons_[mode]; }
  TSpinEdit* EditFrom() const { return editFrom_; }
  TSpinEdit* EditTo() const { return editTo_; }
  TSpinEdit* EditStartStrip() const { return editStartStrip_; }
  TSpinEdit* EditStartMarker() const { return editStartMarker_; }
  TSpinEdit* EditRepeat() const { return editRepeat_; }
  QCheckBox* CKCompact() const { return ckCompact_; }
  QCheckBox* CKGrouped() const { return ckGrouped_; }
  QCheckBox* CKSubfields() const { return ckSubfields_; }
  QCheckBox* CKEmptyMarkers() const { return ckEmpty_; }
  QPushButton* BtnReset() const { return btnReset_; }
  QLabel* LArticle() const { return lArticle_; }
  QPushButton* BtnOk() const { return btnOk_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  enum class TWriteResult { Written, Stopped, Declined };

  void BuildControls();
  void ApplyTexts();
  void RefreshPage();
  void UpdateControls();
  void ReadControls();
  void ApplyRules();
  void SetStartPosition(int32_t strip, int32_t marker);
  void ForgetArticle();

  // The new job for the chosen article holding the selected texts of the
  // bound job; the window no longer holds article and template.
  std::unique_ptr<TTrPrj> MakeNewJob();
  std::unique_ptr<TTrPrj> BuildJobForArticle();
  TWriteResult WriteSpool();
  void RefreshOverflowMarks();
  bool AnyFieldOverflows() const;

  TTrPrj* boundJob_ = nullptr;
  TTrPrj* job_ = nullptr;
  std::unique_ptr<TArticolo> article_;
  std::unique_ptr<TPiastra> plateTemplate_;
  bool pending_ = false;
  std::filesystem::path spoolFile_;
  TPrintPrepRules rules_;
  TPrintPrepServices services_;
  bool updating_ = false;

  QLabel* lInfo_ = nullptr;
  QGroupBox* groupType_ = nullptr;
  QRadioButton* modeButtons_[4] = {};
  QLabel* lFrom_ = nullptr;
  QLabel* lTo_ = nullptr;
  TSpinEdit* editFrom_ = nullptr;
  TSpinEdit* editTo_ = nullptr;
  QGroupBox* groupSettings_ = nullptr;
  QLabel* lStartStrip_ = nullptr;
  QLabel* lStartMarker_ = nullptr;
  QLabel* lRepeat_ = nullptr;
  TSpinEdit* editStartStrip_ = nullptr;
  TSpinEdit* editStartMarker_ = nullptr;
  TSpinEdit* editRepeat_ = nullptr;
  QCheckBox* ckRefOnly_ = nullptr;
  QCheckBox* ckProgressive_ = nullptr;
  QCheckBox* ckCompact_ = nullptr;
  QCheckBox* ckGrouped_ = nullptr;
  QCheckBox* ckSubfields_ = nullptr;
  QCheckBox* ckEmpty_ = nullptr;
  QCheckBox* ckHeaders_ = nullptr;
  QPushButton* btnSelectAll_ = nullptr;
  QPushButton* btnChangeArticle_ = nullptr;
  QPushButton* btnReset_ = nullptr;
  QLabel* lArticle_ = nullptr;
  QPushButton* btnOk_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
};
