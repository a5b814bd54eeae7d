#!/usr/bin/env bash
# Builds everything and runs the whole test suite: unit and level tests (ctest), the
# tests that need a display under Xvfb, the sanitizer run with the fuzz targets, and the
# kill test.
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

# The sanitizer build (whole suite and demo under ASan + UBSan, then the fuzz targets),
# and the demo killed at random moments a few dozen times. Both need clang.
if command -v clang++ >/dev/null; then
  ./scripts/test-sanitize.sh
fi
./scripts/kill-test.sh 40
echo "All tests passed."
