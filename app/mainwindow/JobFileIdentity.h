// What naming a job's file changes in the job: its name, its file path and
// whether it is written as a semicolon-separated file. A save under a new
// name that fails puts them back, so that the job stays bound to the file
// it had and a later save does not go to a file that was never written.
#pragma once

#include <string>

class TTrPrj;

class TJobFileIdentity {
 public:
  explicit TJobFileIdentity(const TTrPrj& job);
  void RestoreInto(TTrPrj& job) const;

 private:
  std::string name_;
  std::string filePath_;
  bool fromCsv_;
};
