// Print preparation: turns a job into a spool file as a TPrintSelection asks.
#pragma once

#include <filesystem>
#include <stdexcept>

#include "core/spool/PrintSelection.h"

class TTrPrj;

// A job that print preparation cannot turn into a spool file (it has no
// plate); nothing is written.
class EPrintPreparationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds the spool object for job and selection and writes it to fileName,
// which is replaced only once the complete file has been written. The job
// is not changed apart from the refresh of its article list.
void WriteSpoolFile(TTrPrj& job, const TPrintSelection& selection, const std::filesystem::path& fileName);
