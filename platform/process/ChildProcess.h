// Running a helper program of our own in a child process and collecting its
// standard output, with bounds on time and on the amount of output. The
// program is started directly (no shell, no search of PATH) with a fixed
// argument list; its standard input and error are the null device and it
// inherits no other open descriptor.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

struct TChildResult {
  enum class Ending { NotStarted, Exited, Signalled, TimedOut, TooMuchOutput };
  Ending End = Ending::NotStarted;
  int Status = 0;  // the exit code, or the signal that ended the child
  std::string Output;

  bool ExitedCleanly() const { return End == Ending::Exited && Status == 0; }
};

// Runs program with arguments (argv[0] is the program's path) and waits at
// most timeout for it to end. A child still running at the deadline, or
// writing more than maxOutput bytes, is killed and waited for. Never throws
// for what the child does; only a failure to make the pipe throws.
TChildResult RunChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                             std::chrono::milliseconds timeout, size_t maxOutput);
