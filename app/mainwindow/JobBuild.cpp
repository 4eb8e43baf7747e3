/*
 * Builds a new job in a fixed order: the job is added to the projects and becomes current, its
 * plate is added, then each article with the job copies of its sub-articles, then the plate is
 * filled and the fields are created. BuildJob and BuildDoubleJob share the job-and-plate step
 * through AddJobWithPlate and the article step through AddWithSubArticles. They differ only in how
 * the plate is filled.
 */
#include "app/mainwindow/JobBuild.h"

#include "core/model/Articolo.h"
#include "core/model/Piastra.h"
#include "core/model/TrProjects.h"

TArticolo* AddWithSubArticles(TTrPrj& job, std::unique_ptr<TArticolo> article) {
  // The raw pointer is taken before the move, since the unique_ptr is empty afterwards; from here
  // the job owns the article.
  TArticolo* added = article.get();
  job.AddArticle(std::move(article));
  for (int32_t i = 0; i < added->SubArticles->Count(); ++i) {
    TArticolo* sub = added->SubArticle(i);
    // Presets are applied to the sub-article before GetSubArticle yields the copy, so the copy the
    // job receives is taken after the presets.
    sub->ApplyDefaults();
    std::unique_ptr<TArticolo> copy = added->GetSubArticle(i);
    TArticolo* copied = copy.get();
    job.AddArticle(std::move(copy));
    // Each sub-article keeps a pointer to its copy, whose owner is the job, not the sub-article.
    sub->SubCopy = copied;
  }
  return added;
}

namespace {

TTrPrj* AddJobWithPlate(TTrProjects& projects, std::unique_ptr<TPiastra> plate,
                        std::unique_ptr<TTrPrj> newJob = std::make_unique<TTrPrj>()) {
  // Current() is read after Add, relying on the added job becoming the current one.
  projects.Add(std::move(newJob));
  TTrPrj* job = projects.Current();
  job->AddPlate(std::move(plate));
  return job;
}

}  // namespace

TTrPrj* BuildJob(TTrProjects& projects, std::unique_ptr<TArticolo> article, std::unique_ptr<TPiastra> plate) {
  return BuildJob(projects, std::make_unique<TTrPrj>(), std::move(article), std::move(plate));
}

TTrPrj* BuildJob(TTrProjects& projects, std::unique_ptr<TTrPrj> newJob, std::unique_ptr<TArticolo> article,
                 std::unique_ptr<TPiastra> plate) {
  // The caller's job, with the file settings it already holds, is the one added; the default
  // argument of AddJobWithPlate is not used here.
  TTrPrj* job = AddJobWithPlate(projects, std::move(plate), std::move(newJob));
  TArticolo* added = AddWithSubArticles(*job, std::move(article));
  job->CurrentPlate()->FillWithArticle(*added);
  job->CreateAllFields();
  return job;
}

TTrPrj* BuildDoubleJob(TTrProjects& projects, std::unique_ptr<TArticolo> first, std::unique_ptr<TArticolo> second,
                       std::unique_ptr<TPiastra> plate) {
  // Here the default argument supplies a fresh TTrPrj.
  TTrPrj* job = AddJobWithPlate(projects, std::move(plate));
  TArticolo* firstAdded = AddWithSubArticles(*job, std::move(first));
  TArticolo* secondAdded = AddWithSubArticles(*job, std::move(second));
  job->CurrentPlate()->FillFirstRow(*firstAdded);
  job->CurrentPlate()->FillSecondRow(*secondAdded);
  job->CreateAllFields();
  return job;
}
