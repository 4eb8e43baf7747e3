/*
 * Runs a program through posix_spawn with its standard output going into a pipe, and reads that
 * pipe under one deadline that covers both reading and reaping. RunChildProcess makes a
 * close-on-exec pipe and spawns with TSpawnActions. It then closes its own write end, so end of
 * file arrives once the child closes its output. ReadOutput collects bytes until end of file, the
 * deadline or the limit. Reap then waits for the child, or kills it. TFd owns both descriptors, so
 * every return path closes them. A failed spawn returns a result still marked NotStarted.
 */
#include "platform/process/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Closes a descriptor whatever happens.
struct TFd {
  int fd = -1;
  ~TFd() { Close(); }
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

// The spawn's settings: stdout into the pipe, stdin and stderr the null
// device, and no other descriptor of ours (files, sockets) left open.
struct TSpawnActions {
  posix_spawn_file_actions_t actions;
  explicit TSpawnActions(int outputFd) {
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The duplicate made for the child's stdout does not carry the pipe's close-on-exec flag, so
    // the write end survives exec only as descriptor 1.
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  }
  ~TSpawnActions() { posix_spawn_file_actions_destroy(&actions); }
  TSpawnActions(const TSpawnActions&) = delete;
  TSpawnActions& operator=(const TSpawnActions&) = delete;
};

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // A past deadline gives 0, and a long timeout is waited in slices of at most a minute,
  // recomputed on each loop. The ceil keeps 0.3 ms left as 1 rather than 0, so the last fraction
  // is still polled.
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// Reads the pipe until end of file, the deadline or the output limit.
TChildResult::Ending ReadOutput(int fd, Clock::time_point deadline, size_t maxOutput, std::string& output) {
  char buffer[65536];
  for (;;) {
    const int wait = MillisecondsUntil(deadline);
    if (wait == 0) return TChildResult::Ending::TimedOut;
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, wait);
    // A poll failure other than an interrupt ends reading as TimedOut, which makes Reap kill the
    // child.
    if (polled < 0 && errno != EINTR) return TChildResult::Ending::TimedOut;
    // Interrupts and poll timeouts loop back; the recomputed wait reports TimedOut once the
    // deadline has passed.
    if (polled <= 0) continue;
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // Zero bytes is end of file; any other read error also ends as Exited, and Reap then waits for
    // the child.
    if (got <= 0) return TChildResult::Ending::Exited;
    // The room left is maxOutput minus what is held, with min guarding against underflow. For
    // example, maxOutput 100 with 90 held and 20 read gives 20 > 10, so TooMuchOutput is returned
    // without appending and Output never exceeds maxOutput.
    if (static_cast<size_t>(got) > maxOutput - std::min(maxOutput, output.size())) {
      return TChildResult::Ending::TooMuchOutput;
    }
    output.append(buffer, static_cast<size_t>(got));
  }
}

bool WaitFor(pid_t pid, int& status, int flags) {
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, flags);
    if (done == pid) return true;
    // False when WNOHANG finds the child still running (0) or waitpid fails for another reason; an
    // interrupt retries.
    if (done == 0 || errno != EINTR) return false;
  }
}

// After end of file the child normally ends at once; one that lingers past
// the deadline is killed.
void Reap(pid_t pid, Clock::time_point deadline, TChildResult& result) {
  int status = 0;
  bool ended = false;
  // Only an Exited reading polls for the child's end, every 2 ms until the deadline; TimedOut and
  // TooMuchOutput go straight to the kill.
  if (result.End == TChildResult::Ending::Exited) {
    while (!(ended = WaitFor(pid, status, WNOHANG)) && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!ended) result.End = TChildResult::Ending::TimedOut;
  }
  if (!ended) {
    ::kill(pid, SIGKILL);
    // The killed child is waited for so no zombie remains; Status stays 0 and End keeps the reason
    // it was killed.
    WaitFor(pid, status, 0);
    return;
  }
  if (WIFSIGNALED(status)) {
    result.End = TChildResult::Ending::Signalled;
    result.Status = WTERMSIG(status);
  } else {
    // A normal exit keeps End as Exited and stores the exit code.
    result.Status = WEXITSTATUS(status);
  }
}

}  // namespace

TChildResult RunChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                             std::chrono::milliseconds timeout, size_t maxOutput) {
  const Clock::time_point deadline = Clock::now() + timeout;
  int fds[2];
  // Close-on-exec keeps both ends out of any other program started meanwhile; the child gets the
  // write end only through the dup2 action.
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  TFd readEnd{fds[0]};
  TFd writeEnd{fds[1]};
  const std::string path = program.string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  TChildResult result;
  pid_t pid = 0;
  {
    TSpawnActions actions(writeEnd.fd);
    // On a spawn failure, result is still NotStarted and TFd closes both pipe ends.
    if (::posix_spawn(&pid, path.c_str(), &actions.actions, nullptr, argv.data(), environ) != 0) return result;
  }
  // While this process holds the write end, read could not see end of file and would wait until
  // the deadline.
  writeEnd.Close();
  result.End = ReadOutput(readEnd.fd, deadline, maxOutput, result.Output);
  readEnd.Close();
  Reap(pid, deadline, result);
  return result;
}
