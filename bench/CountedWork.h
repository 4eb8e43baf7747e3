// The part of a benchmark program whose cost scripts/bench.sh counts: the
// instructions executed inside CountedWork (valgrind's callgrind collects
// from its entry to its return, in the calling thread only), so that the
// program's start, its data set-up and its end are left out of the count.
#pragma once

#include <functional>

namespace bench {

// Runs work. Its name is what the counter looks for: keep it, and keep it
// out of line (its own source file, no link-time optimisation).
void CountedWork(const std::function<void()>& work);

}  // namespace bench
