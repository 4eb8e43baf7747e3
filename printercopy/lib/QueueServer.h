// What the copy utility asks of the print server, behind one small
// interface: listing queues, reading the source queue, looking a name up
// and adding a copy.
#pragma once

#include <QString>
#include <vector>

#include "CopyMessages.h"

struct QueueInfo {
  QString name;
  QString driver;  // printer-make-and-model
  QString port;    // device-uri
  bool remote = false;
};

enum class ServerAnswer { kOk, kNotFound, kFailed };

class QueueServer {
 public:
  virtual ~QueueServer() = default;
  // Every queue the server lists; false when the request failed.
  virtual bool ListQueues(std::vector<QueueInfo>* queues) = 0;
  // Reads the source queue's settings and driver file for the copies.
  virtual ServerAnswer ReadSource(const QString& name) = 0;
  // Whether a queue or class of the name exists (the server compares
  // names ignoring letter case).
  virtual ServerAnswer FindQueue(const QString& name) = 0;
  // Creates a new queue as a copy of the source read before; false when
  // the server refused it.
  virtual bool AddCopy(const QString& name) = 0;
  // The status and text of the last refused request.
  virtual StoredError LastError() const = 0;
};
