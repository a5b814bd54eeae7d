#!/usr/bin/env bash
# Builds everything and runs the whole test suite: unit and level tests (ctest), the
# tests that need a display under Xvfb, and a short run of the content fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
# Warnings are errors here, shadowed names included: what CI builds must build clean.
./scripts/build.sh -DSPLATFORM_WERROR=ON

# Tests that open a window run under a virtual X server when no display is present.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s '-screen 0 1280x720x24' ctest --test-dir build --output-on-failure -j"$(nproc)"
else
  ctest --test-dir build --output-on-failure -j"$(nproc)"
fi

# What a player installs: cmake --install into a temporary prefix, the menu entry and
# AppStream file validated, the installed game run from elsewhere, the .deb built and read.
./scripts/check-install.sh build

# The loader's fuzz target must keep building; a short run catches regressions.
if command -v clang++ >/dev/null; then
  if [ ! -f build-fuzz/CMakeCache.txt ]; then
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPLATFORM_FUZZ=ON \
      -DSPLATFORM_TESTS=OFF -DSPLATFORM_BENCH=OFF >/dev/null
  fi
  cmake --build build-fuzz --target content_fuzz -j"$(nproc)"
  mkdir -p build-fuzz/corpus
  build-fuzz/fuzz/content_fuzz -max_total_time=20 -print_final_stats=0 build-fuzz/corpus fuzz/corpus 2>&1 | tail -n 3
fi
echo "All tests passed."
