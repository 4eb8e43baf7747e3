/*
 * Snapshots a job's name, file path and CSV flag at construction, and RestoreInto writes those
 * three back.
 */
#include "app/mainwindow/JobFileIdentity.h"

#include "core/model/TrPrj.h"

TJobFileIdentity::TJobFileIdentity(const TTrPrj& job)
    : name_(job.Name), filePath_(job.FilePath), fromCsv_(job.FromCsv) {}

void TJobFileIdentity::RestoreInto(TTrPrj& job) const {
  job.Name = name_;
  job.FilePath = filePath_;
  job.FromCsv = fromCsv_;
}
