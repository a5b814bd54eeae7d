#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, configures build/ with the werror preset (Release, warnings are
# errors: the one configuration run.sh, test.sh and CI share, so switching between them
# rebuilds nothing) and builds it, showing the build's progress. Quick when nothing
# changed: the package check and the incremental build are both no-ops then.
#   ./scripts/build.sh [TARGET...]     only these targets (run.sh: splatform); default all
# JOBS=N builds with N jobs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-deps.sh
jobs=${JOBS:-$(nproc)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "build.sh: JOBS must be a whole number above 0, not '$jobs'" >&2; exit 2; }

# A build/ made before the presets, or by hand without warnings as errors, is brought to the
# preset's settings once (one full build); after that it stays as it is.
if [ ! -f build/CMakeCache.txt ] || ! grep -qx 'SPLATFORM_WERROR:BOOL=ON' build/CMakeCache.txt ||
   ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' build/CMakeCache.txt; then
  echo "Configuring build/ (Release, warnings are errors)"
  cmake --preset werror >/dev/null
fi

targets=()
for t in "$@"; do targets+=(--target "$t"); done
echo "Building ${*:-everything} in build/ with $jobs jobs"
# The compiler's lines and make's progress ([ 42%] Building ...) stay; the bookkeeping
# lines of targets that are already up to date go.
set +e
cmake --build build -j"$jobs" "${targets[@]}" 2>&1 |
  grep --line-buffered -vE '^\[ *[0-9]+%\] Built target |^Consolidate compiler generated dependencies'
status=${PIPESTATUS[0]}
set -e
exit "$status"
