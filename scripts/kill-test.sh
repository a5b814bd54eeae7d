#!/usr/bin/env bash
# Kills the demo at random moments, again and again on one user folder, and checks after
# each kill that the stored progress still reads without a complaint and never goes back.
#   ./scripts/kill-test.sh [KILLS] [BINARY]     (default: 1000 kills of build/splatform)
# CI runs a few dozen; the full run of 1000 takes a few minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
game=${2:-build/splatform}
user=$(mktemp -d /tmp/splatform-kill-XXXXXX)
trap 'rm -rf "$user"' EXIT

level_of() {  # the stored LAST_OPENED_LEVEL, 0 when nothing is stored yet
  local n
  n=$(grep -o '"LAST_OPENED_LEVEL": *[0-9-]*' "$user/prefs.json" 2>/dev/null | grep -o '[0-9-]*$' || true)
  echo "${n:-0}"
}

best=0
for ((i = 1; i <= kills; i++)); do
  "$game" --headless --demo --user-dir "$user" >/dev/null 2>"$user/run.err" &
  pid=$!
  # Anywhere from the start-up to the last level (the whole demo takes about 0.4 s).
  sleep "0.$(printf '%03d' $((RANDOM % 450)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  # The game itself reads what is stored: any line about the preferences is a fault.
  if ! "$game" --headless --scene Menu --frames 1 --user-dir "$user" >/dev/null 2>"$user/check.err" ||
     grep -q 'preferences' "$user/check.err"; then
    echo "kill $i: the stored progress does not read back:" >&2
    cat "$user/check.err" "$user/prefs.json" >&2 || true
    exit 1
  fi
  now=$(level_of)
  if ((now < best)); then
    echo "kill $i: progress went back from level $best to $now" >&2
    exit 1
  fi
  best=$now
done
echo "kill test: $kills kills, progress kept (level $best reached), never corrupt"
