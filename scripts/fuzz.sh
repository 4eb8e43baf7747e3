#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build/fuzz (apart from
# the ordinary build) and runs each for a fixed time.
#
# usage: scripts/fuzz.sh [seconds-per-target] [target ...]
#
# Per target it prints the executions, the coverage reached and any finding.
# Every input that crashed, hung, leaked or ran out of memory is copied into
# tests/fuzz-regressions/<target>/, where the ordinary test run replays it;
# commit it with the mend. The script fails when any target found something.
# TRL_JOBS (default 4) bounds the build; TRL_FUZZ_PARALLEL (default 2) how
# many targets run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

seconds="${1:-60}"
shift || true

bash scripts/install-deps.sh

jobs="${TRL_JOBS:-4}"
parallel="${TRL_FUZZ_PARALLEL:-2}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"

build=build/fuzz
# A fresh clone has no build folder yet: the configure log goes beside it.
mkdir -p "$build"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRL_FUZZ=ON -DTRL_BUILD_TESTS=OFF >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" --parallel "$jobs" --target fuzz_targets fuzz_seeds

targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  for source in fuzz/targets/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
results="$build/results"
rm -rf "$results"
mkdir -p "$results"

# One target: its growing corpus in build/fuzz/corpus/<target>, the seeds and
# the kept regressions read as further corpora.
run_target() {
  local name="$1" seconds="$2" root="$3" build="$4" results="$5"
  local corpus="$build/corpus/$name" findings="$build/findings/$name/"
  local regressions="$root/tests/fuzz-regressions/$name"
  mkdir -p "$corpus" "$findings"
  local args=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1
              -artifact_prefix="$findings" -close_fd_mask=1)
  [ -f "$root/fuzz/dict/$name.dict" ] && args+=(-dict="$root/fuzz/dict/$name.dict")
  local dirs=("$corpus")
  [ -d "$build/fuzz-seeds/$name" ] && dirs+=("$build/fuzz-seeds/$name")
  [ -d "$regressions" ] && dirs+=("$regressions")
  local status=0
  "$build/fuzz/fuzz_$name" "${args[@]}" "${dirs[@]}" >"$results/$name.log" 2>&1 || status=$?
  echo "$status" >"$results/$name.status"
}
export -f run_target

printf '%s\n' "${targets[@]}" |
  xargs -P "$parallel" -I{} bash -c 'run_target "$@"' _ {} "$seconds" "$root" "$build" "$results"

failed=0
printf '%-20s %12s %8s %8s  %s\n' target executions cov ft result
for name in "${targets[@]}"; do
  log="$results/$name.log"
  status="$(cat "$results/$name.status" 2>/dev/null || echo 1)"
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)"
  cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')"
  ft="$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')"
  result=ok
  if [ "$status" != 0 ]; then
    failed=1
    result="FINDING (exit $status, log $log)"
    mkdir -p "tests/fuzz-regressions/$name"
    for artifact in "$build/findings/$name"/*; do
      [ -f "$artifact" ] || continue
      cp "$artifact" "tests/fuzz-regressions/$name/$(basename "$artifact")"
      result="$result; kept tests/fuzz-regressions/$name/$(basename "$artifact")"
    done
  fi
  printf '%-20s %12s %8s %8s  %s\n' "$name" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$result"
done
if [ "$failed" != 0 ]; then
  for name in "${targets[@]}"; do
    if [ "$(cat "$results/$name.status" 2>/dev/null || echo 1)" != 0 ]; then
      echo "---- $name"
      grep -E 'ERROR|FINDING|SUMMARY|#[0-9]+ 0x|deadly|timeout|leak' "$results/$name.log" | head -40
    fi
  done
  exit 1
fi
