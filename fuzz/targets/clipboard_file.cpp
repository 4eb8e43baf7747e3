// The clipboard file, read when fields are pasted into a job (attribute pool
// and fields) and when generator rows are pasted (a collection of rows).
// The first input byte picks the reader.
#include "core/generator/GenMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "platform/clipboard/ClipboardAccess.h"
#include "core/settings/GlobalSettings.h"
#include "fuzz/support/FuzzSupport.h"
#include "jobs/JobBuilders.h"
#include "platform/clipboard/ClipboardFormats.h"

namespace {

// A job of one plate with three strips of a two-input article.
std::unique_ptr<TTrPrj> SmallJob() {
  auto job = std::make_unique<TTrPrj>();
  job->AddArticle(job_builders::StripArticle("A", 2));
  TPiastra* plate = job->AddPlate(job_builders::RowPlate(3));
  job_builders::Place(*plate, job->Article(0), {0, 1, 2});
  return job;
}

void PasteIntoJob() {
  std::unique_ptr<TTrPrj> job = SmallJob();
  job->SelectField(job->Plate(0)->Anchor(0)->StripField(1));
  fuzz::Reads([&] { job->PasteSelection(); });
}

void PasteIntoGenerator() {
  std::unique_ptr<TTrPrj> job = SmallJob();
  job->Generator->Rows->Insert(job_builders::Row("X1").release());
  fuzz::Reads([&] { job->Generator->PasteRows(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TMemoryClipboard clipboard;
  fuzz::Init();
  if (size == 0) return 0;
  SetProgramClipboard(&clipboard);
  job_builders::UseTexts({});
  ClipboardFormatJob = RegisterClipboardFormat("TRL_2000_LAV");
  ClipboardFormatGen = RegisterClipboardFormat("TRL_2000_GEN");
  ClipboardFileName = fuzz::WriteInput("Clp.tmp", fuzz::Bytes(data + 1, size - 1)).string();
  clipboard.Clear();
  const std::string block = ClipboardFileName + std::string(1, '\0');
  if ((data[0] & 1) == 0) {
    clipboard.SetData(ClipboardFormatJob, block);
    PasteIntoJob();
  } else {
    clipboard.SetData(ClipboardFormatGen, block);
    PasteIntoGenerator();
  }
  return 0;
}
