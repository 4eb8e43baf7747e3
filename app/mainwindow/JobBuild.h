// Building a new job from catalogue articles and their plate: the steps the
// main window's new-job commands share, without a screen.
#pragma once

#include <memory>

class TArticolo;
class TPiastra;
class TTrPrj;
class TTrProjects;

// The article joins the job, then each of its sub-articles (with its
// presets applied) as a job copy that the sub-article remembers. Answers
// the article.
TArticolo* AddWithSubArticles(TTrPrj& job, std::unique_ptr<TArticolo> article);

// Adds a new job to projects (it becomes current), adds plate and article
// with the job copies of its sub-articles, places the article on every free
// slot of the plate where it fits and creates the fields. Answers the job.
TTrPrj* BuildJob(TTrProjects& projects, std::unique_ptr<TArticolo> article, std::unique_ptr<TPiastra> plate);
// The same into a job whose file settings the caller has made.
TTrPrj* BuildJob(TTrProjects& projects, std::unique_ptr<TTrPrj> job, std::unique_ptr<TArticolo> article,
                 std::unique_ptr<TPiastra> plate);

// The same for two articles: the first fills the plate's first row, the
// second its second row.
TTrPrj* BuildDoubleJob(TTrProjects& projects, std::unique_ptr<TArticolo> first, std::unique_ptr<TArticolo> second,
                       std::unique_ptr<TPiastra> plate);
