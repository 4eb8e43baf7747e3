/*
 * Runs a private cupsd as a child process whose configuration, spool, logs and state all live
 * under a temporary folder, listening on loopback at a port derived from the process id. The
 * constructor checks that the tools exist, picks the port and calls Start, which writes cupsd.conf
 * and cups-files.conf, opens up folder permissions, adds the stub ServerBin, forks and execs
 * cupsd, then polls lpstat until it answers; only then is this process's CUPS client pointed at
 * it. Queue administration goes through Run and Admin, which call the packaged tools with -h
 * naming this server. Jobs lists jobs over IPP and pairs each with its preserved spool file.
 * Errors are kept in failure_ rather than thrown, and Stop or the destructor ends the child.
 */
#include "PrivateCupsd.h"

#include <cups/cups.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "StubServerBin.h"

using testing_support::QuoteArg;
using testing_support::RunCommand;

namespace {

// A program of the print server's packages, where Debian installs it: cupsd
// and the administration tools (lpadmin, cupsreject, ...) in /usr/sbin,
// which an ordinary user's PATH does not hold, the client tools (lpstat,
// lpoptions) in /usr/bin. Empty when it is not installed.
std::string CupsProgram(const std::string& name) {
  // /usr/sbin is tried first; access with X_OK checks that the real user may execute the file, not
  // only that it exists.
  for (const char* folder : {"/usr/sbin/", "/usr/bin/"}) {
    const std::string path = folder + name;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return std::string();
}

// An existing file is truncated and overwritten.
void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file);
  out << text;
}

}  // namespace

PrivateCupsd::PrivateCupsd(int portOffset) {
  // All three tools are checked before any folder or port is touched; the first one missing names
  // the failure, and the object is left with port_ 0 and no child.
  for (const char* program : {"cupsd", "lpadmin", "lpstat"}) {
    if (CupsProgram(program).empty()) {
      failure_ = std::string(program) + " is not installed";
      return;
    }
  }
  // Gives a port from 20000 to 39999: pid 12345 with offset 1 gives 20000 + 12346 % 20000 = 32346.
  port_ = 20000 + static_cast<int>((getpid() + portOffset) % 20000);
  // On failure the environment is left alone; on success setenv reaches the tools that RunCommand
  // starts, and cupsSetServer reaches the library in this process, so the last server constructed
  // wins.
  if (!Start()) return;
  setenv("CUPS_SERVER", Server().c_str(), 1);
  cupsSetServer(Server().c_str());
}

bool PrivateCupsd::Start() {
  namespace fs = std::filesystem;
  const fs::path root = dir_ / "root";
  // The out folder receives what the file: devices of the queues write.
  for (const char* sub : {"root", "root/ppd", "root/ssl", "cache", "state", "spool", "logs", "out"}) {
    fs::create_directories(dir_ / sub);
  }
  // The server listens only on loopback, has browsing and the web interface off, and allows every
  // operation to anyone without authentication, so lpadmin needs no credentials; the job-keeping
  // lines are appended.
  WriteText(root / "cupsd.conf", "Listen 127.0.0.1:" + std::to_string(port_) +
                                     "\nLogLevel warn\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                                     "  </Limit>\n</Policy>\n" + KeptJobSettings());
  const std::string d = dir_.path().string();
  // Every path the server uses is redirected into the temporary folder; FileDevice Yes is what
  // lets AddQueue use file: device URIs.
  WriteText(root / "cups-files.conf", "ServerRoot " + root.string() + "\nCacheDir " + d + "/cache\nStateDir " + d +
                                          "/state\nRequestRoot " + d + "/spool\nTempDir " + d +
                                          "/spool\nErrorLog " + d + "/logs/error_log\nAccessLog " + d +
                                          "/logs/access_log\nPageLog " + d +
                                          "/logs/page_log\nFileDevice Yes\nSandboxing Relaxed\n");
  // Read, write and execute are added for everyone on the folder and all beneath it, so whatever
  // user the server or its helpers run as can use them.
  fs::permissions(dir_.path(), fs::perms::all, fs::perm_options::add);
  for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
    fs::permissions(entry.path(), fs::perms::all, fs::perm_options::add);
  }
  // Made after the folders were opened up: backends must not be world-writable.
  std::ofstream(root / "cups-files.conf", std::ios::app) << MakeStubServerBin(dir_ / "serverbin");
  // The path is resolved before the fork so the child only has to exec.
  const std::string cupsd = CupsProgram("cupsd");
  pid_ = fork();
  if (pid_ == 0) {
    const std::string conf = (root / "cupsd.conf").string();
    const std::string files = (root / "cups-files.conf").string();
    // -f keeps cupsd in the foreground, so pid_ is the server itself and Stop's kill and waitpid
    // reach it; -c and -s name the two configuration files.
    execl(cupsd.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr);
    // Status 127 marks a failed exec; _exit skips the parent's atexit handlers and stream flushing
    // in the forked copy.
    _exit(127);
  }
  // Up to 50 rounds of 100 ms, about five seconds: each round first reaps a child that has already
  // ended, then asks lpstat -r whether the scheduler answers.
  for (int i = 0; i < 50; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The child is already reaped, so Stop must not signal or wait on this pid.
      pid_ = -1;
      failure_ = "cupsd ended at start: " + testing_support::ReadFileBytes(dir_ / "logs" / "error_log");
      return false;
    }
    if (Run("lpstat", "-r").output.find("is running") != std::string::npos) return true;
  }
  // On a timeout pid_ stays set, so the destructor still stops the child.
  failure_ = "cupsd did not answer on " + Server();
  return false;
}

PrivateCupsd::~PrivateCupsd() { Stop(); }

// SIGTERM is followed by a blocking wait that reaps the child; a second call does nothing because
// pid_ is then -1.
void PrivateCupsd::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

// 127 matches the shell's code for a command not found; -h sends the tool to this server whatever
// CUPS_SERVER holds.
testing_support::CommandResult PrivateCupsd::Run(const std::string& program, const std::string& arguments) const {
  const std::string path = CupsProgram(program);
  if (path.empty()) return {127, program + " is not installed"};
  return RunCommand("CUPS_USER=root " + QuoteArg(path) + " -h " + Server() + " " + arguments);
}

// Only the exit code counts; the tool's output is dropped.
bool PrivateCupsd::Admin(const std::string& arguments) { return Run("lpadmin", arguments).exitCode == 0; }

bool PrivateCupsd::AddQueue(const std::string& name, bool raw) {
  // The device file lands in the out folder under the queue's name; -E enables the queue and lets
  // it accept jobs, -m picks raw or the generic sample driver.
  const std::string uri = "file://" + (dir_ / "out" / name).string();
  return Admin("-p " + QuoteArg(name) + " -E -v " + QuoteArg(uri) + " -m " +
               (raw ? std::string("raw") : std::string("drv:///sample.drv/generic.ppd")));
}

bool PrivateCupsd::DeleteQueue(const std::string& name) { return Admin("-x " + QuoteArg(name)); }

bool PrivateCupsd::SetDefault(const std::string& name) { return Admin("-d " + QuoteArg(name)); }

// The server keeps every job's document after printing, so that tests can
// read what a program sent even where the device writes nothing.
std::string PrivateCupsd::KeptJobSettings() { return "PreserveJobFiles Yes\nPreserveJobHistory Yes\n"; }

// The spool file is d, the job id padded to five digits, and -001 for the first document: id 7
// reads spool/d00007-001; later documents of a job are not read.
std::string PrivateCupsd::KeptDocument(int id) const {
  char name[32];
  std::snprintf(name, sizeof name, "d%05d-001", id);
  return testing_support::ReadFileBytes(dir_ / "spool" / name);
}

// Returns no jobs when the server never started or the connection fails; CUPS_WHICHJOBS_ALL with
// myjobs 0 asks for finished and cancelled jobs of every user.
std::vector<PrivateCupsd::KeptJob> PrivateCupsd::Jobs() const {
  std::vector<KeptJob> out;
  if (!failure_.empty()) return out;
  http_t* http = httpConnect2("127.0.0.1", port_, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1, 30000, nullptr);
  if (http == nullptr) return out;
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  for (int i = 0; i < count; ++i) {
    KeptJob job;
    job.Id = jobs[i].id;
    job.Name = jobs[i].title != nullptr ? jobs[i].title : "";
    job.Queue = jobs[i].dest != nullptr ? jobs[i].dest : "";
    job.Document = KeptDocument(job.Id);
    out.push_back(std::move(job));
  }
  cupsFreeJobs(count, jobs);
  httpClose(http);
  // Sorted here so callers can rely on id order whatever order the server answers in.
  std::sort(out.begin(), out.end(), [](const KeptJob& a, const KeptJob& b) { return a.Id < b.Id; });
  return out;
}
