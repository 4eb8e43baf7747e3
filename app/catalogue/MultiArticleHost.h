// What the article tree window needs of the main window while a job is
// assembled from several articles.
#pragma once

#include <cstdint>

class TInfoArticolo;

class TMultiArticleHost {
 public:
  virtual ~TMultiArticleHost() = default;
  // Adds count strips of the entry's article to the job being assembled.
  virtual void AddArticleToMultiJob(const TInfoArticolo* entry, int32_t count) = 0;
  // Asks for the job to be finished (posted, handled later).
  virtual void RequestFinishMultiJob() = 0;
  // The tree window was shown; it docked on the left (true) or right side.
  virtual void SetTreeDockKnown() = 0;
  virtual void SetTreeLeftDocked(bool left) = 0;
};
