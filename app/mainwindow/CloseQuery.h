// The close query's walk over the open jobs: asks for every modified job
// whether to save it, and puts every named job into the recent-files list.
#pragma once

#include <cstdint>
#include <string>

class TCloseQueryHost {
 public:
  virtual ~TCloseQueryHost() = default;
  virtual int32_t JobCount() const = 0;
  virtual bool JobModified(int32_t index) const = 0;
  // The job's name in UTF-8.
  virtual std::string JobName(int32_t index) const = 0;
  virtual std::string JobFileName(int32_t index) const = 0;
  // Shows the question (texts in UTF-8) in the program's message box; the
  // Windows answer.
  virtual int32_t Ask(const std::string& text, const std::string& caption, int32_t flags) = 0;
  // The save job dialog for a job without file name; false when it is not
  // left with OK.
  virtual bool ChooseFileName(int32_t index, std::string& fileName) = 0;
  virtual void SaveJobFile(int32_t index, const std::string& fileName) = 0;
  virtual void AddRecentFile(const std::string& fileName) = 0;
};

// The question shown for a modified job (UTF-8).
std::string SaveJobQuestion(const std::string& jobName);

// False as soon as the user cancels the question or a save dialog; the jobs
// met before keep what was done with them.
bool SaveModifiedJobs(TCloseQueryHost& host);
