// Print preparation's OK: the job for another article, the overflow check
// and the writing of the spool file.
#include <QCheckBox>

#include "app/widgets/FormMessageBox.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/model/PlateDraw.h"
#include "core/model/TrPrj.h"
#include "core/settings/GlobalSettings.h"
#include "core/spool/SpoolFileName.h"
#include "core/spool/WriteSpoolFile.h"
#include "output/print/FormNewJobFromPrint.h"
#include "output/print/FormPrintPrj.h"
#include "platform/canvas/MeasureCanvas.h"
#include "platform/canvas/ScreenCaps.h"

namespace {

// Puts a value back when the scope ends, also after an error.
template <typename T>
class TRestore {
 public:
  // Copies the value on construction and assigns the copy back in the destructor; MakeNewJob uses
  // it so PasteOptions comes back even when copying or pasting throws.
  explicit TRestore(T& value) : value_(value), saved_(value) {}
  ~TRestore() { value_ = saved_; }
  TRestore(const TRestore&) = delete;
  TRestore& operator=(const TRestore&) = delete;

 private:
  T& value_;
  T saved_;
};

// The measuring pass: every text laid out, nothing drawn, overflow marked.
constexpr TDrawFlags kMeasureFlags = dfMeasureOnly | dfNoArticleOutline | dfNoPlateOutline | dfOutput;

// A field counts as overflowing when its own mark or the mark of one of its direct children is not
// 0; grandchildren are not looked at.
bool Overflows(const TBaseField& field) {
  if (field.Overflow != 0) return true;
  for (int32_t i = 0; i < field.ChildCount(); ++i) {
    if (field.Child(i)->Overflow != 0) return true;
  }
  return false;
}

}  // namespace

// With no article change pending the bound job is printed as it is; with one pending, the question
// dialog decides. Cancelling it (exec other than 1) returns with nothing changed. Otherwise
// MakeNewJob uses up the chosen article, and a job that was kept but is not to be printed closes
// the window with 2, its first input field selected.
void TFormPrintPrj::Confirm() {
  if (job_ == nullptr) return;
  std::unique_ptr<TTrPrj> newJob;
  TTrPrj* printed = nullptr;
  bool kept = false;
  if (pending_) {
    TFormNewJobFromPrint question(this);
    question.CKNewJob()->setText(UiText(6437) + UiString(article_->Name));
    if (question.exec() != 1) return;
    const bool keep = question.CKNewJob()->isChecked();
    const bool print = question.CKOkToPrint()->isChecked();
    newJob = MakeNewJob();
    printed = newJob.get();
    if (keep) {
      kept = services_.AddNewJob(newJob);
      if (kept && !print) {
        printed->SelectFirstInputField();
        done(2);
        return;
      }
      if (kept) printed->SelectFilledFields();
    }
    // WriteSpool and its helpers read job_, so from here the new job is the one measured and
    // written.
    job_ = printed;
  }
  // After the write, also a failed one: the printed job's selection back on
  // its first input field, the bound job again, a job not kept freed.
  struct TAfterWrite {
    TFormPrintPrj& form;
    TTrPrj* printed;
    ~TAfterWrite() {
      if (printed != nullptr) printed->SelectFirstInputField();
      form.job_ = form.boundJob_;
    }
  } after{*this, printed};
  // Stopped closes nothing, so the operator can correct the range and press OK again; Written
  // closes with 1 and Declined with 2.
  const TWriteResult result = WriteSpool();
  if (result == TWriteResult::Written) done(1);
  if (result == TWriteResult::Declined) done(2);
}

// Moves plateTemplate_ and article_ into the new job, so both members are null afterwards; article
// stays usable because the job now owns it. Each sub-article gets its defaults, a copy added to
// the job, and SubCopy pointing at that copy. Needs a chosen article and template.
std::unique_ptr<TTrPrj> TFormPrintPrj::BuildJobForArticle() {
  auto job = std::make_unique<TTrPrj>();
  job->AddPlate(std::move(plateTemplate_));
  TArticolo* article = article_.get();
  job->AddArticle(std::move(article_));
  for (int32_t i = 0; i < article->SubArticles->Count(); ++i) {
    TArticolo* sub = article->SubArticle(i);
    sub->ApplyDefaults();
    std::unique_ptr<TArticolo> copy = article->GetSubArticle(i);
    TArticolo* added = copy.get();
    job->AddArticle(std::move(copy));
    sub->SubCopy = added;
  }
  if (TPiastra* plate = job->CurrentPlate()) plate->FillWithArticle(*article);
  job->CreateAllFields();
  return job;
}

// The selection is copied from job_, which is still the bound job here, and pasted with bit 0 of
// PasteOptions cleared.
std::unique_ptr<TTrPrj> TFormPrintPrj::MakeNewJob() {
  std::unique_ptr<TTrPrj> job = BuildJobForArticle();
  ForgetArticle();
  job->SelectFirstInputField();
  TRestore<uint16_t> options(PasteOptions);
  PasteOptions = static_cast<uint16_t>(PasteOptions & ~1u);  // the texts only, not the attributes
  job_->CopySelection();
  job->PasteSelection();
  job->SelectFilledFields();
  return job;
}

// The file name is taken before any check, and spoolFile_ changes only after WriteSpoolFile
// returns. A plate range ending before its start writes nothing. The overflow question is asked
// only for the listed WindowsVersion and PlotterType values, and any answer but Yes gives
// Declined.
TFormPrintPrj::TWriteResult TFormPrintPrj::WriteSpool() {
  const std::filesystem::path fileName = NewSpoolFileName();
  ReadControls();
  const TPrintSelection selection = rules_.Selection();
  if (selection.Mode == pmPlateRange && selection.ToPlate < selection.FromPlate) {
    AskUser(UiText(3110), UiText(1001), MB_OK | MB_ICONSTOP, this);
    editTo_->setFocus();
    return TWriteResult::Stopped;
  }
  if ((WindowsVersion == 2 || WindowsVersion == 3) && PlotterType > 1) {
    RefreshOverflowMarks();
    if (AnyFieldOverflows() &&
        AskUser(UiText(6407) + "\n" + UiText(6408), UiText(1000), MB_YESNO | MB_ICONQUESTION, this) !=
            static_cast<int32_t>(BoxResult::Yes)) {
      return TWriteResult::Declined;
    }
  }
  WriteSpoolFile(*job_, selection, fileName);
  spoolFile_ = fileName;
  return TWriteResult::Written;
}

// Draws every plate on a measuring canvas with the plate view's device
// values, which renews the overflow mark of every field without painting.
void TFormPrintPrj::RefreshOverflowMarks() {
  // Each plate gets a fresh measuring canvas.
  for (int32_t p = 0; p < job_->PlateCount(); ++p) {
    MeasureCanvas canvas(ScreenCaps());
    DrawPlate(*job_->Plate(p), canvas, std::nullopt, 1.0L, dmPrinter, dmPrinter, kMeasureFlags);
  }
}

bool TFormPrintPrj::AnyFieldOverflows() const {
  for (int32_t p = 0; p < job_->PlateCount(); ++p) {
    const TPiastra& plate = *job_->Plate(p);
    for (int32_t a = 0; a < plate.AnchorCount(); ++a) {
      // Anchors not yet made, and anchors without fields, have nothing to overflow and are
      // skipped.
      const TAnchorPoint* anchor = plate.AnchorIfMade(a);
      if (anchor == nullptr || anchor->Fields == nullptr) continue;
      for (int32_t f = 0; f < anchor->Fields->Count(); ++f) {
        if (Overflows(*anchor->StripField(f))) return true;
      }
    }
  }
  return false;
}
