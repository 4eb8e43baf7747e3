// Jobs for the generator run tests: strips of chosen field kinds on plates
// of one slot, and the texts and row indexes of the job's fields.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/model/BaseField.h"
#include "core/model/FieldInterface.h"
#include "core/model/Piastra.h"
#include "core/Registration.h"
#include "core/model/TrPrj.h"
#include "core/settings/GlobalSettings.h"
#include "jobs/JobBuilders.h"

namespace genrun_jobs {

// Runs every test on both generator engines; the parameter is UseNewGen
// (true: the built-in engine runs, the library parses).
class EngineTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    saved_ = UseNewGen;
    UseNewGen = GetParam() ? 1 : 0;
  }
  void TearDown() override { UseNewGen = saved_; }

 private:
  uint8_t saved_ = 1;
};

inline std::string EngineName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "BuiltIn" : "Library";
}

// An article whose strip is `heads` header fields, then `inputs` input
// fields, the first `refs` of them each followed by a reference field.
inline std::unique_ptr<TArticolo> Strip(int heads, int inputs, int refs = 0) {
  auto article = model_builders::MakeArticle(1000, 4000);
  article->Code = "S";
  for (int i = 0; i < heads; ++i) model_builders::AddField(*article->Heads, fkHeader, "", 0, 100 * i, 1000, 100);
  for (int i = 0; i < inputs; ++i) {
    model_builders::AddField(*article->Fields, fkInput, "", 0, 1000 + 200 * i, 1000, 100)->Position = i;
    if (i < refs) model_builders::AddField(*article->Refs, fkReference, "", 0, 1100 + 200 * i, 1000, 100);
  }
  article->SetOwnPool(job_builders::PoolOf({{0, "S"}}));
  article->LinkTemplateFields();
  return article;
}

// A job of `plates` plates, each one slot holding the strip.
inline std::unique_ptr<TTrPrj> Job(std::unique_ptr<TArticolo> strip, int plates = 1) {
  auto job = std::make_unique<TTrPrj>();
  job->AddArticle(std::move(strip));
  TPiastra* first = job->AddPlate(job_builders::RowPlate(1));
  job_builders::Place(*first, job->Article(0), {0});
  for (int p = 1; p < plates; ++p) job->AppendPlateCopy();
  job->FieldList().Rebuild();
  return job;
}

inline std::unique_ptr<TGenRec> Range(const std::string& start, const std::string& end, int copies = 1,
                                      double step = 1.0, const std::string& numbering = "D") {
  auto row = std::make_unique<TGenRec>();
  row->StartText = start;
  row->EndText = end;
  row->Copies = copies;
  row->Step = step;
  row->Numbering = numbering;
  TGenMng::ParseRow(*row);
  return row;
}

inline std::vector<std::string> Texts(TTrPrj& job) {
  std::vector<std::string> texts;
  TFieldInterface& fields = job.FieldList();
  for (int32_t i = 0; i < fields.Count(); ++i) texts.push_back(fields.Field(i)->Text);
  return texts;
}

inline std::vector<int32_t> RowIndexes(TTrPrj& job) {
  std::vector<int32_t> rows;
  TFieldInterface& fields = job.FieldList();
  for (int32_t i = 0; i < fields.Count(); ++i) rows.push_back(fields.Field(i)->GenRow);
  return rows;
}

inline std::vector<std::string> Numbered(const std::string& prefix, int from, int to) {
  std::vector<std::string> texts;
  for (int k = from; k <= to; ++k) texts.push_back(prefix + std::to_string(k));
  return texts;
}

}  // namespace genrun_jobs
