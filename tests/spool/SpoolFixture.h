// Jobs and spool objects put together in code for the spool tests.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Registration.h"
#include "core/attr/AttrMng.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/spool/FileSpool.h"
#include "core/stream/ObjectStream.h"
#include "jobs/JobBuilders.h"
#include "support/TestSupport.h"

namespace spool_fixture {

// A job of articles A1 (two markers) and B2 (one marker) on two plates of
// three slots: plate "P1" holds B2 in slot 1 and A1 in slot 3, plate "P2"
// A1 in slot 2. The plates' output type is outputType.
inline std::unique_ptr<TTrPrj> TwoPlateJob(uint8_t outputType = 0) {
  auto job = std::make_unique<TTrPrj>();
  job->Name = "Cabinet 4";
  job->Notes = "Line 2";
  job->AddArticle(job_builders::StripArticle("A1", 2));
  job->AddArticle(job_builders::StripArticle("B2", 1));
  job->UpdateArticleList();
  TPiastra* p1 = job->AddPlate(job_builders::RowPlate(3));
  p1->Name = "P1";
  p1->OutputType = outputType;
  job_builders::Place(*p1, job->Article(1), {0});
  job_builders::Place(*p1, job->Article(0), {2});
  p1->Anchor(2)->StripField(1)->SetText("X1");
  TPiastra* p2 = job->AddPlate(job_builders::RowPlate(3));
  p2->Name = "P2";
  job_builders::Place(*p2, job->Article(0), {1});
  return job;
}

// What print preparation does before it fills the pages: a spool object
// with the job's texts, a copy of its pool and articles, and page 0 made
// from the job's first plate.
inline std::unique_ptr<TFileSpool> SpoolOf(const TTrPrj& job) {
  std::unique_ptr<TFileSpool> spool = TFileSpool::Create();
  spool->JobName = job.Name;
  spool->JobDescription = job.Notes;
  spool->ArticleList = job.ArticleList;
  spool->Pool = DeepCopy(*job.SharedPool);
  spool->Articles = DeepCopy(*job.Articles);
  for (int32_t i = 0; i < spool->Articles->Count(); ++i) {
    spool->Articles->ItemAs<TArticolo>(i)->SetSharedPool(spool->Pool.get());
  }
  spool->AddPlateCopy(*job.Plate(0));
  return spool;
}

// Shows a page field with a text, as the finishing pass of print
// preparation leaves a field that prints.
inline void Print(TPiastra& page, int32_t slot, int32_t field, const std::string& text) {
  TBaseField* f = page.Anchor(slot)->StripField(field);
  f->SetText(text);
  f->Visible = 1;
}

// The decoder's view of the given files.
inline QJsonArray Decode(const std::vector<std::filesystem::path>& files) {
  std::string command = testing_support::QuoteArg(testing_support::Python()) + " " +
                        testing_support::QuoteArg(std::string(TRL_SOURCE_DIR) + "/tests/spool/decode_spool.py");
  for (const auto& file : files) command += " " + testing_support::QuoteArg(file.string());
  const testing_support::CommandResult result = testing_support::RunCommand(command);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  return QJsonDocument::fromJson(QByteArray::fromStdString(result.output)).array();
}

class SpoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    job_builders::UseTexts({{6442, "Strip "}, {6443, " marker "}});
  }
};

}  // namespace spool_fixture
