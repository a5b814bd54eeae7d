#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The sanitizer run: the whole test suite and the demo built with clang's address and
# undefined-behaviour sanitizers (float-to-integer overflow included), then each fuzz
# target for a short while on its corpus. Any report fails the run. Leak reports from
# third-party libraries are suppressed by tests/sanitize/lsan.supp; the game's never.
#   ./scripts/test-sanitize.sh            (scripts/test.sh runs it when clang is there)
#   FUZZ_SECONDS=300 ./scripts/test-sanitize.sh   for a longer fuzzing session
#   FUZZ_SECONDS=0 ./scripts/test-sanitize.sh     no fuzzing
# JOBS=N builds and tests with N jobs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-sanitize
jobs=${JOBS:-$(nproc)}
seconds=${FUZZ_SECONDS:-20}
[[ "$seconds" =~ ^[0-9]+$ ]] ||
  { echo "test-sanitize: FUZZ_SECONDS must be a whole number of seconds (0 skips fuzzing), not '$seconds'" >&2; exit 2; }
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset sanitize >/dev/null
fi
cmake --build "$build" -j"$jobs" 2>&1 |
  grep --line-buffered -vE '^\[ *[0-9]+%\] Built target |^Consolidate compiler generated dependencies' || [ "${PIPESTATUS[0]}" -eq 0 ]

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s '-screen 0 1280x720x24' "$@"
  else
    "$@"
  fi
}
# The software GL driver stays loaded for the whole run: unloaded when SDL lets go of GL,
# its allocations would be reported from an unknown module that no suppression can name.
preload=""
for lib in /usr/lib/*/dri/swrast_dri.so; do
  [ -f "$lib" ] && preload=$lib
done
# One test is left to the plain build: a picture that fails to load on a worker thread makes
# SDL 2.26 keep 16 bytes for that thread for good (its error text bookkeeping; what
# SDL_TLSCleanup frees is freed), and no suppression can name them without hiding the game's
# own leaks through SDL. The test itself runs in every plain build.
LD_PRELOAD="$preload" run ctest --test-dir "$build" --output-on-failure -j"$jobs" \
  -E '^TexturesAhead\.ABrokenPictureMadeAheadIsSaidOnceAndCountsAsMade$'


demo_dir=$(mktemp -d -t splatform-sanitize-demo-XXXXXX)
trap 'rm -rf "$demo_dir"' EXIT
"$build/splatform" --headless --demo --user-dir "$demo_dir/user" | tail -n 1

# Each fuzz target on its corpus; new finds go to a scratch folder, not into the repo.
# libFuzzer takes a time of 0 as "no limit", so 0 is handled here.
if [ "$seconds" -eq 0 ]; then
  echo "Sanitizer run passed; fuzzing skipped (FUZZ_SECONDS=0)."
  exit 0
fi
for target in content prefs replay picture; do
  mkdir -p "$build/corpus/$target"
  echo "fuzzing $target for ${seconds}s"
  "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=0 -max_len=65536 \
    "$build/corpus/$target" "fuzz/corpus/$target" 2>&1 | tail -n 2
done
echo "Sanitizer run passed."
