// Outside tools of the print checks: a missing one skips on a developer's
// machine and fails where CI is set.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TestSupport.h"

#define REQUIRE_TOOL(name)                                                             \
  do {                                                                                 \
    if (!testing_support::HaveProgram(name)) {                                         \
      if (std::getenv("CI") != nullptr) FAIL() << name << " is not installed";         \
      GTEST_SKIP() << name << " is not installed";                                     \
    }                                                                                  \
  } while (false)
