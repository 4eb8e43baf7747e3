// Jobs for the print preparation tests, and the pages of a written spool
// file read back one by one through the spool list, as the output does.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Registration.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/spool/FilePiastraIdx.h"
#include "core/spool/FileSpool.h"
#include "core/spool/SpoolMng.h"
#include "core/spool/WriteSpoolFile.h"
#include "jobs/JobBuilders.h"
#include "support/TestSupport.h"

namespace prep_fixture {

// Strip field indexes of the article "M": the header, then each input field
// followed by its reference field; the special field stands apart.
inline int32_t InputAt(int32_t n) { return 1 + 2 * (n - 1); }  // n from 1
inline int32_t RefAt(int32_t n) { return 2 + 2 * (n - 1); }

// A job of `plateCount` plates of `slotCount` slots, every slot holding a strip of
// article "M" (one header, `inputs` markers with their references, and a
// special field).
inline std::unique_ptr<TTrPrj> Job(int plateCount, int slotCount, int inputs) {
  auto job = std::make_unique<TTrPrj>();
  job->Name = "Panel 7";
  job->Notes = "Row A";
  auto article = job_builders::StripArticle("M", inputs);
  article->Special = std::make_unique<TBaseField>();
  article->Special->Kind = fkSpecial;
  article->LinkTemplateFields();
  job->AddArticle(std::move(article));
  for (int p = 0; p < plateCount; ++p) {
    TPiastra* plate = job->AddPlate(job_builders::RowPlate(slotCount));
    plate->Name = "P" + std::to_string(p + 1);
    for (int s = 0; s < slotCount; ++s) job_builders::Place(*plate, job->Article(0), {s});
  }
  return job;
}

inline TBaseField& FieldOf(const TTrPrj& job, int plate, int slot, int field) {
  return *job.Plate(plate)->Anchor(slot)->StripField(field);
}

// The written file as the output windows see it: the header through the
// spool list and each page read at its recorded position.
struct TReadBack {
  TSpoolMng List;
  std::vector<std::unique_ptr<TPiastra>> Pages;

  const TFileSpool& Spool() const { return *List.Spool(0); }
  const TBaseField& Field(int page, int slot, int field) const {
    return *Pages.at(page)->Anchor(slot)->StripField(field);
  }
  // A page's printed input fields, slot by slot: the text of a visible
  // field, "." for a hidden one; strips joined by " ".
  std::string Inputs(int page) const {
    std::string out;
    const TPiastra& p = *Pages.at(page);
    for (int32_t a = 0; a < p.AnchorCount(); ++a) {
      const TAnchorPoint& slot = *p.Anchor(a);
      if (slot.Article == nullptr) continue;
      if (!out.empty()) out += " ";
      bool first = true;
      for (int32_t f = 0; f < slot.Fields->Count(); ++f) {
        const TBaseField& field = *slot.StripField(f);
        if (field.Kind != fkInput) continue;
        if (!first) out += ",";
        first = false;
        out += field.Visible ? field.Text : ".";
      }
    }
    return out;
  }
  std::vector<std::string> AllInputs() const {
    std::vector<std::string> out;
    for (size_t p = 0; p < Pages.size(); ++p) out.push_back(Inputs(static_cast<int>(p)));
    return out;
  }
};

inline std::unique_ptr<TReadBack> ReadBack(const std::filesystem::path& file) {
  auto back = std::make_unique<TReadBack>();
  back->List.AddFile(file.string());
  const TFileSpool& spool = back->Spool();
  for (int32_t i = 0; i < spool.EntryCount(); ++i) back->Pages.push_back(spool.LoadPlate(*spool.Entry(i)));
  return back;
}

class PrepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    job_builders::UseTexts({{6442, "Strip "}, {6443, " marker "}, {6417, "The job has no plates."}});
  }

  // Writes job with selection and reads the file back.
  std::unique_ptr<TReadBack> Prepare(TTrPrj& job, const TPrintSelection& selection) {
    const std::filesystem::path file = dir / ("job" + std::to_string(++written) + ".spl");
    WriteSpoolFile(job, selection, file);
    return ReadBack(file);
  }

  testing_support::TempDir dir;
  int written = 0;
};

inline TPrintSelection Selection(int32_t mode, int32_t repeat = 1, bool grouped = false) {
  TPrintSelection s;
  s.Mode = mode;
  s.Repeat = repeat;
  s.Grouped = grouped;
  return s;
}

}  // namespace prep_fixture
