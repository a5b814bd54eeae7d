#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole gate, as CI runs it: the format of the changed lines, the build (warnings are errors), the ctest suite (unit,
# level and display tests; the display tests under Xvfb when no display is present), the
# install check, the sanitizer run with the fuzz targets, the kill test, and the browser
# build played in headless Chromium (scripts/test-web.sh).
#   ./scripts/test.sh            every stage
#   ./scripts/test.sh --quick    the build and the ctest suite only: the loop while working
# At the end it lists every stage with what became of it, and names every stage it skipped.
# Under CI (the CI environment variable set, as .ci/run does) a stage that would be skipped
# fails the run instead: CI runs them all.
# JOBS=N builds and tests with N jobs (default: one per core); FUZZ_SECONDS=S fuzzes each
# target for S seconds (default 20; 0 skips fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
for arg in "$@"; do
  case $arg in
    --quick) quick=1 ;;
    -h | --help) sed -n '2,12s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) echo "test.sh: unknown option '$arg' (--quick builds and runs the ctest suite only)" >&2; exit 2 ;;
  esac
done
if [ "$quick" -eq 1 ] && [ -n "${CI:-}" ]; then
  echo "test.sh: --quick skips the install check, the sanitizers, fuzzing and the kill test; CI must run every stage" >&2
  exit 2
fi
export JOBS=${JOBS:-$(nproc)}
fuzz_seconds=${FUZZ_SECONDS:-20}
[[ "$fuzz_seconds" =~ ^[0-9]+$ ]] ||
  { echo "test.sh: FUZZ_SECONDS must be a whole number of seconds (0 skips fuzzing), not '$fuzz_seconds'" >&2; exit 2; }

# Every stage, in order, and what became of it: passed, FAILED, or skipped with why.
stages=(format build tests display install sanitizers fuzzing kill web)
declare -A title=(
  [format]="format of the changed lines" [build]="build, warnings are errors" [tests]="ctest: unit and level tests"
  [display]="ctest: display tests" [install]="install check (cmake --install, .deb)"
  [sanitizers]="sanitizers (ASan, UBSan): suite and demo" [fuzzing]="fuzz targets"
  [kill]="kill test" [web]="browser build in headless Chromium"
)
declare -A state
current=""
begin() { current=$1; echo "== ${title[$1]}"; }
pass() { state[$current]=passed; current=""; }
skip() {  # skip STAGE WHY
  state[$1]="skipped: $2"
  if [ -n "${CI:-}" ]; then
    echo "test.sh: CI would skip the stage '${title[$1]}' ($2); CI must run every stage" >&2
    exit 1
  fi
}
summary() {
  local code=$?
  [ -z "$current" ] || state[$current]=FAILED
  echo
  echo "Stages:"
  local names=()
  for s in "${stages[@]}"; do
    printf '  %-44s %s\n' "${title[$s]}" "${state[$s]:-not run}"
    [[ "${state[$s]:-}" != skipped* ]] || names+=("${title[$s]}")
  done
  if [ ${#names[@]} -gt 0 ]; then
    local IFS=';'
    echo "Skipped: ${names[*]}" | sed 's/;/; /g'
  fi
  if [ "$code" -eq 0 ]; then echo "All tests passed."; fi
}
trap summary EXIT

run_ctest() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s '-screen 0 1280x720x24' ctest --test-dir build --output-on-failure -j"$JOBS" "$@"
  else
    ctest --test-dir build --output-on-failure -j"$JOBS" "$@"
  fi
}

begin format
./scripts/check-format.sh
pass

begin build
./scripts/build.sh
pass

begin tests
run_ctest -LE display
pass

# Tests that open a window need a display: a virtual X server when there is none.
if [ -n "${DISPLAY:-}" ] || command -v xvfb-run >/dev/null; then
  begin display
  run_ctest -L display
  pass
else
  skip display "no display and no xvfb-run (scripts/setup-deps.sh installs xvfb)"
fi

if [ "$quick" -eq 1 ]; then
  for s in install sanitizers fuzzing kill web; do skip "$s" "--quick"; done
  exit 0
fi

# What a player installs: cmake --install into a temporary prefix and the .deb, checked.
begin install
./scripts/check-install.sh build
pass

# The sanitizer build (whole suite and demo under ASan + UBSan, then the fuzz targets).
# It needs clang, which scripts/setup-deps.sh installs.
if command -v clang++ >/dev/null; then
  begin sanitizers
  FUZZ_SECONDS=$fuzz_seconds ./scripts/test-sanitize.sh
  pass
  if [ "$fuzz_seconds" -eq 0 ]; then skip fuzzing "FUZZ_SECONDS=0"; else state[fuzzing]=passed; fi
else
  skip sanitizers "no clang++"
  skip fuzzing "no clang++"
fi

# The demo killed at random moments a few dozen times: stored progress stays readable.
begin kill
./scripts/kill-test.sh 40
pass

# The game built for the browser (its libraries from Debian's sources, cached per machine)
# and played in headless Chromium.
begin web
./scripts/test-web.sh
pass
