#!/usr/bin/env bash
# Installs what is needed, builds the program in release mode, lays out its
# program folder in build/release/program and starts torlenapp on the
# user's display. Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRL_SANITIZE=OFF -DTRL_BUILD_TESTS=OFF
cmake --build build/release --parallel "$(nproc)"

exec build/release/program/torlenapp "$@"
