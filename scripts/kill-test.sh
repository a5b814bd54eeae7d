#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Kills the demo at random moments, again and again on one user folder, and checks after
# each kill that the stored progress still reads back and never goes back. Every other
# kill also cuts prefs.json to half its length, as a disk that lost the end of the file
# would: the game must then say so in one line and read the backup, which must hold the
# newest save. Once the last level is stored the folder starts afresh, so that every run
# still has progress to save.
#   ./scripts/kill-test.sh [KILLS] [BINARY]     (default: 1000 kills of build/splatform)
# CI runs a few dozen; the full run of 1000 takes a few minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
game=${2:-build/splatform}
user=$(mktemp -d -t splatform-kill-XXXXXX)
trap 'rm -rf "$user"' EXIT

level_of() {  # the stored LAST_OPENED_LEVEL, 0 when nothing is stored yet
  local n file=$user/prefs.json
  [ -e "$file" ] || file=$user/prefs.json.bak
  n=$(grep -o '"LAST_OPENED_LEVEL": *[0-9-]*' "$file" 2>/dev/null | grep -o '[0-9-]*$' || true)
  echo "${n:-0}"
}

# How long one whole demo takes here, so that kills land anywhere in it.
start=$(date +%s%N)
"$game" --headless --demo --user-dir "$user/timing" >/dev/null
span=$((($(date +%s%N) - start) / 1000000))
rm -rf "${user:?}/timing"

best=0
cut=0
fresh=1
for ((i = 1; i <= kills; i++)); do
  "$game" --headless --demo --user-dir "$user" >/dev/null 2>"$user/run.err" &
  pid=$!
  # Anywhere from the start-up to the last level.
  ms=$(((RANDOM * 32768 + RANDOM) % span))
  sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  truncated=0
  if ((i % 2 == 0)) && [ -s "$user/prefs.json" ]; then
    size=$(stat -c %s "$user/prefs.json")
    truncate -s $((size / 2)) "$user/prefs.json"
    truncated=1
    cut=$((cut + 1))
  fi

  # The game itself reads what is stored. Untouched, any line about the preferences is a
  # fault; cut short, the one line must say the backup is used.
  ok=1
  "$game" --headless --scene Menu --frames 1 --user-dir "$user" >/dev/null 2>"$user/check.err" || ok=0
  if ((truncated)); then
    [ "$(grep -c 'preferences' "$user/check.err")" = 1 ] && grep -q "using the backup" "$user/check.err" || ok=0
  elif grep -q 'preferences' "$user/check.err"; then
    ok=0
  fi
  if ((!ok)); then
    echo "kill $i: the stored progress does not read back:" >&2
    cat "$user/check.err" "$user/prefs.json" >&2 || true
    exit 1
  fi
  rm -f "$user"/prefs.json.corrupt-*
  now=$(level_of)
  if ((now < best)); then
    echo "kill $i: progress went back from level $best to $now$( ((truncated)) && echo ' (file cut short)')" >&2
    exit 1
  fi
  best=$now
  if ((best >= 22)); then
    rm -rf "${user:?}"/*
    best=0
    fresh=$((fresh + 1))
  fi
done
echo "kill test: $kills kills within ${span} ms demos ($cut with prefs.json cut short) on $fresh fresh folders, progress never went back, never corrupt"
