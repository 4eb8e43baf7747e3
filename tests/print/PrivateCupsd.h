// A print server of the test's own: cupsd on loopback with its own server
// root under a temporary folder, queues with file: devices. Stopped when
// the object goes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

class PrivateCupsd {
 public:
  // portOffset tells apart the servers of one test program; the newest
  // server becomes the program's print server.
  explicit PrivateCupsd(int portOffset = 0);
  ~PrivateCupsd();
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;

  // Empty when the server is up, else why it could not be started.
  const std::string& Failure() const { return failure_; }
  std::string Server() const { return "127.0.0.1:" + std::to_string(port_); }

  // Runs a tool of the print server's packages against this server,
  // Run("lpstat", "-v Laser"), taking it from where Debian installs it
  // whatever the PATH holds. The tool asks under the name root: the server
  // hides a queue that allows only some users (-u allow:alice) from the
  // listings of every other user but root, so an ordinary user running the
  // tests would see neither such a queue nor its settings.
  testing_support::CommandResult Run(const std::string& program, const std::string& arguments) const;

  // Ends the server now, as a server that stops while a program prints.
  void Stop();

  // A queue writing into a file of the server's folder; raw (no driver) or
  // with the generic PostScript driver.
  bool AddQueue(const std::string& name, bool raw);
  bool DeleteQueue(const std::string& name);
  bool SetDefault(const std::string& name);

  // A job the server knows, completed and cancelled ones included, with the
  // document it keeps: exactly the bytes the client sent.
  struct KeptJob {
    int Id = 0;
    std::string Name;
    std::string Queue;
    std::string Document;
  };
  // Every job of the server in id order.
  std::vector<KeptJob> Jobs() const;

 private:
  bool Start();
  bool Admin(const std::string& arguments);
  static std::string KeptJobSettings();
  std::string KeptDocument(int id) const;

  testing_support::TempDir dir_;
  int port_ = 0;
  pid_t pid_ = -1;
  std::string failure_;
};
