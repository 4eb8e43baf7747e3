#!/usr/bin/env bash
# Installs every Debian 12 package the build, the program and the tests need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config python3
  # the fuzzing build (scripts/fuzz.sh): clang with libFuzzer and the sanitizers
  clang libclang-rt-14-dev
  # libraries
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins
  libfreetype-dev libfontconfig-dev libjpeg-dev
  libcups2-dev libshp-dev shapelib libfreexl-dev libx11-dev libxkbcommon-dev
  # the program's heap allocator (huge pages), in builds without sanitizers
  libjemalloc-dev
  # fonts and build-time font tools
  fonts-dejavu-core fonts-liberation2 python3-fonttools
  # tests and their outside oracles
  googletest libgtest-dev libgmock-dev cups cups-client
  zint zxing-cpp-tools python3-zxing-cpp libzxing-dev zbar-tools hp2xx libwmf-bin emf2svg
  python3-xlrd python3-xlwt python3-dbf python3-ezdxf xvfb xauth xclip x11-xkb-utils
  poppler-utils ghostscript
  # a window manager and X tools for the minimised-window checks under Xvfb
  openbox xdotool imagemagick x11-utils
  # the benchmark (scripts/bench.sh): timing, peak memory, the peer tools,
  # and the counts its quick run is held to (instructions, writes and syncs)
  hyperfine time glabels valgrind strace
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
