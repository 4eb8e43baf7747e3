// The state of the output devices' queues as the spool window shows it
// under each device: one request to the print server answers every queue,
// with a short connection timeout so that a silent server cannot hold the
// window.
#pragma once

#include <map>
#include <string>
#include <vector>

// One queue as the server reports it.
struct TQueueStatus {
  int State = 3;  // 3 idle, 4 processing, 5 stopped
  std::vector<std::string> Reasons;
  int QueuedJobs = 0;
};

// The answer of one poll: every queue of the server by name, or a failed
// request.
struct TQueueStatusPoll {
  bool Answered = false;
  std::map<std::string, TQueueStatus> Queues;
};

// Asks the print server (CUPS_SERVER and the user's settings apply) for
// every queue's state at once; connecting waits at most timeoutMs.
TQueueStatusPoll PollQueueStatus(int timeoutMs = 500);

// The status line of the queue name: the state texts joined with ", ",
// then the queued jobs; fixed English texts.
std::string QueueStatusText(const TQueueStatusPoll& poll, const std::string& name);
std::string QueueStatusText(const TQueueStatus& status);
