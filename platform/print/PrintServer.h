// The print server itself, apart from its queues: its name, whether it
// answers, and the error for a server that cannot be reached or that went
// away while a job was being sent.
#pragma once

#include <stdexcept>
#include <string>

// The message names the server; windows put it in the user's language.
class EPrintServerError : public std::runtime_error {
 public:
  enum class TKind { Unreachable, JobEnded };
  EPrintServerError(TKind kind, const std::string& server);
  TKind Kind() const { return kind_; }
  const std::string& Server() const { return server_; }

 private:
  TKind kind_;
  std::string server_;
};

// The print server the program talks to (CUPS_SERVER and the user's
// settings apply): host and port, or the local socket's path.
std::string PrintServerName();
// The print server answers a connection now.
bool PrintServerReachable();
