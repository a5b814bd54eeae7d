#!/usr/bin/env bash
# Installs what is missing, configures once and builds build/ (Release). Quick when
# nothing changed: the package check and the incremental build are both no-ops then.
# Arguments are CMake settings for build/ (the test script passes -DSPLATFORM_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-deps.sh
if [ ! -f build/CMakeCache.txt ] || [ $# -gt 0 ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
fi
cmake --build build -j"$(nproc)"
