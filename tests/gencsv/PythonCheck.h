// Running Debian's python3 with a module the checks use.
#pragma once

#include <string>

#include "support/TestSupport.h"

namespace gencsv_test {

inline bool HasPythonModule(const std::string& name) {
  using namespace testing_support;
  return RunCommand(QuoteArg(Python()) + " -c " + QuoteArg("import " + name)).exitCode == 0;
}

// Runs a python program given as text with the arguments; answers its
// output.
inline testing_support::CommandResult RunPython(const std::string& program, const std::string& arguments) {
  using namespace testing_support;
  return RunCommand(QuoteArg(Python()) + " -c " + QuoteArg(program) + " " + arguments);
}

}  // namespace gencsv_test
