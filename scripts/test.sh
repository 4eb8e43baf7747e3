#!/usr/bin/env bash
# Installs what is needed, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs="${TRL_JOBS:-$(nproc)}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# Paths are hashed relative to the checkout, so every clone and work tree
# shares the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
# Debug information then names the checkout-relative paths only, so the
# build folder's own path does not split the cache either.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRL_SANITIZE=ON -DTRL_BUILD_TESTS=ON
cmake --build build/test --parallel "$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build/test
ctest --output-on-failure --parallel "$jobs" --timeout 600

# The heavy paths against their peer tools at the quick sizes, in a Release
# build of their own: fails when a work fails to run or its texts differ from
# its peer's, or when a count that the machine's load cannot move (the
# instructions our process executes in the work, under valgrind; for the save
# and the spool also the bytes written and the fsync calls) is more than 1.5
# times the one bench/limits.txt records for it. The times and ratios it
# prints beside the counts are for reading and never fail the run.
(cd ../.. && bash scripts/bench.sh quick)

# The short fuzz pass after the tests: every fuzz target for a fixed time in
# its own clang build (build/fuzz). A fresh finding of this random search is
# reported and its input kept in tests/fuzz-regressions/, whose replay in the
# tests above fails the run once it is committed; a build failure fails now.
cd ../..
status=0
bash scripts/fuzz.sh "${TRL_FUZZ_SECONDS:-15}" || status=$?
if [ "$status" -ne 0 ]; then
  if [ ! -x build/fuzz/fuzz/fuzz_emf ]; then exit "$status"; fi
  echo "fuzz: new findings, inputs kept in tests/fuzz-regressions/ (see above)"
fi
