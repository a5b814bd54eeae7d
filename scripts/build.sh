#!/usr/bin/env bash
# Installs what is missing, configures once and builds build/ (Release). Quick when
# nothing changed: the package check and the incremental build are both no-ops then.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-deps.sh
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build -j"$(nproc)"
