/*
 * Shared helpers for the benchmark programs: argument parsing, the program folder, core set-up and
 * a one-plate catalogue job. CatalogueJob builds the job, WritableFieldsPerPlate measures one
 * plate, and PutRange or FillJob size and run the generator's single row from that count. Any
 * failure ends the process through Fail.
 */
#include "bench/BenchSupport.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "core/Registration.h"
#include "core/archive/ArcMng.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/FieldInterface.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "platform/paths/StoredPath.h"

namespace bench {

void Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(1);
}

std::string TextArgument(int argc, char** argv, int index, const char* usage) {
  // argv[0] is read only when index is past the end, so argc must be at least 1.
  if (index >= argc) Fail(std::string("usage: ") + argv[0] + " " + usage);
  return argv[index];
}

int64_t SizeArgument(int argc, char** argv, int index, const char* usage) {
  const std::string text = TextArgument(argc, argv, index, usage);
  int64_t value = 0;
  // from_chars takes no sign, spaces or trailing text. For example, "12x" stops early, so end
  // check fails, and a value too big for int64_t sets an error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) {
    Fail("not a positive size: " + text + " (usage: " + argv[0] + " " + usage + ")");
  }
  return value;
}

std::filesystem::path ProgramFolder() {
  const char* folder = std::getenv("TRL_BENCH_PROGRAM_DIR");
  // An empty variable counts as unset and falls back to the build's folder.
  if (folder != nullptr && *folder != '\0') return folder;
  return TRL_PROGRAM_DIR;
}

void PrepareCore() {
  RegisterAllStreamClasses();
  ResetGlobalSettings();
  SetProgramFolder(ProgramFolder());
  LoadLanguage(2);
}

std::unique_ptr<TTrPrj> CatalogueJob() {
  TArcMng archive;
  // An empty catalogue fails too, since ArticleInfo(0) below needs at least one entry.
  if (!archive.Open(ProgramFolder() / "ARTDB.DBO") || archive.ArticleInfos->Count() == 0) {
    Fail("no article catalogue in " + ProgramFolder().string());
  }
  const TInfoArticolo& info = *archive.ArticleInfo(0);
  auto job = std::make_unique<TTrPrj>();
  job->AddArticle(archive.LoadArticolo(info));
  std::unique_ptr<TPiastra> plate = archive.LoadPlateCollection(info.PlateName);
  if (!plate) Fail("the catalogue has no plate " + info.PlateName);
  // One strip a plate: a job of many plates, as a cabinet's terminal strips are.
  if (plate->PlaceArticle(job->Article(0)) == nullptr) Fail("the article does not fit its plate");
  job->AddPlate(std::move(plate));
  // Fields are made only after the plate holds the article.
  job->CreateAllFields();
  job->Name = "Bench";
  return job;
}

int32_t WritableFieldsPerPlate(TTrPrj& job) {
  if (job.PlateCount() != 1) Fail("the job should hold one plate");
  TFieldInterface& fields = job.FieldList();
  // Rebuilt first so the count reflects the current plate, not a stale list.
  fields.Rebuild();
  int32_t count = 0;
  for (int32_t i = 0; i < fields.Count(); ++i) {
    if (TGenMng::IsWritableInput(*fields.Field(i))) ++count;
  }
  if (count == 0) Fail("the catalogue plate has no field a generator run writes into");
  return count;
}

void PutRange(TTrPrj& job, int64_t count, bool builtIn, const std::string& prefix) {
  // The engine is picked through a global before the row is parsed.
  UseNewGen = builtIn ? 1 : 0;
  TGenMng& generator = *job.Generator;
  generator.Rows->FreeAll();
  auto row = std::make_unique<TGenRec>();
  row->StartText = prefix + "1";
  // For example, count 5 with "X1-" gives the range X1-1 to X1-5.
  row->EndText = prefix + std::to_string(count);
  TGenMng::ParseRow(*row);
  if (row->ParseError) Fail("the generator refused the range " + row->StartText + ".." + row->EndText);
  // Released only after a clean parse, since Fail exits on error.
  generator.Rows->Insert(row.release());
}

void FillJob(TTrPrj& job, int64_t count, bool builtIn, const std::string& prefix) {
  PutRange(job, count, builtIn, prefix);
  job.Generator->Run();
}

}  // namespace bench
