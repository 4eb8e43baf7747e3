// Tests that need a real X display run this test program again as a child
// under xvfb-run, with only their child tests selected; the child tests skip
// in the ordinary run and the parent tests skip in the child.
#pragma once

#include <QProcess>
#include <string>

#include "support/TestSupport.h"

namespace app_test {

// Whether this process is the child started under Xvfb.
bool IsXvfbChild();
// Runs this test program under xvfb-run on a screen of the given size
// ("1280x1024") with the X platform and only the tests of filter.
testing_support::CommandResult RunSelfUnderXvfb(const std::string& screen, const std::string& filter);
// Starts openbox in wm and waits until it manages the display.
bool StartWindowManager(QProcess& wm);

}  // namespace app_test
