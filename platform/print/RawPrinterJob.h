// One document sent to a CUPS queue through libcups as it is: the bytes
// written reach the queue unchanged (raw for plotter languages, PDF for the
// printer documents).
#pragma once

#include <string>

class TRawPrinterJob {
 public:
  TRawPrinterJob() = default;
  ~TRawPrinterJob();
  TRawPrinterJob(const TRawPrinterJob&) = delete;
  TRawPrinterJob& operator=(const TRawPrinterJob&) = delete;

  // Creates a job named title on queue and starts its document in format
  // (a MIME type; raw by default), copies as a job option when above 1.
  // False with the server's message in Error() when the queue is missing or
  // refuses the job.
  bool Open(const std::string& queue, const std::string& title,
            const std::string& format = "application/vnd.cups-raw", int copies = 1);
  bool Write(const std::string& bytes);
  // Ends the document; the job is printed. False with Error() when the
  // server did not take it.
  bool Close();
  bool IsOpen() const { return jobId_ > 0; }
  int JobId() const { return lastJobId_; }
  const std::string& Error() const { return error_; }

 private:
  std::string queue_;
  int jobId_ = 0;
  int lastJobId_ = 0;
  std::string error_;
};
