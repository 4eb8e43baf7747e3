/*
 * Lets tests that need a display run the test binary again under a virtual X server. The child is
 * marked by an environment variable, gets the X platform and a screen of the asked size, and runs
 * only the filtered tests. StartWindowManager waits until a window manager announces itself on the
 * root window.
 */
#include "XvfbChild.h"

#include <cstdlib>
#include <filesystem>

#include "AppTestSupport.h"

namespace app_test {

bool IsXvfbChild() { return std::getenv("TRL_XVFB_CHILD") != nullptr; }

testing_support::CommandResult RunSelfUnderXvfb(const std::string& screen, const std::string& filter) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // The -a option picks a free display number, and leak detection is off in the child.
  return testing_support::RunCommand("xvfb-run -a -s '-screen 0 " + screen +
                                     "x24' env TRL_XVFB_CHILD=1 QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 " +
                                     testing_support::QuoteArg(self) + " --gtest_filter=" + filter);
}

bool StartWindowManager(QProcess& wm) {
  wm.start("openbox", {});
  if (!wm.waitForStarted()) return false;
  return WaitUntil([] {
    return testing_support::RunCommand("xprop -root _NET_SUPPORTING_WM_CHECK").output.find("window id") !=
           std::string::npos;
  });
}

}  // namespace app_test
