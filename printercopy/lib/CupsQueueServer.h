// The queue server on CUPS through libcups. Each object has a connection of
// its own; libcups keeps its server choice, password callback and last error
// per thread, so an object is used on the thread that made it.
#pragma once

#include <cups/cups.h>

#include <QTemporaryFile>
#include <memory>

#include "QueueServer.h"

class CupsQueueServer : public QueueServer {
 public:
  CupsQueueServer();
  ~CupsQueueServer() override;
  CupsQueueServer(const CupsQueueServer&) = delete;
  CupsQueueServer& operator=(const CupsQueueServer&) = delete;

  bool ListQueues(std::vector<QueueInfo>* queues) override;
  ServerAnswer ReadSource(const QString& name) override;
  ServerAnswer FindQueue(const QString& name) override;
  bool AddCopy(const QString& name) override;
  StoredError LastError() const override { return lastError_; }

 private:
  // Sends a request (freed here) and answers the response when the server
  // accepted it; else keeps the server's error and answers nullptr.
  ipp_t* Send(ipp_t* request, const char* resource, const char* file = nullptr);
  ipp_t* GetPrinterAttributes(const QString& name, const char* attribute);
  ipp_t* NewPrinterRequest(ipp_op_t operation, const QString& name) const;
  bool FetchDriverFile(const QString& name, ServerAnswer* answer);
  bool AddQueue(const QString& name);
  bool CopyChangedDefaults(const QString& name);

  http_t* http_ = nullptr;
  ipp_t* source_ = nullptr;
  QString sourceName_;
  std::unique_ptr<QTemporaryFile> ppd_;
  StoredError lastError_;
};
