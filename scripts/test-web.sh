#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser build's test: builds it (scripts/web.sh), serves build-web/site/ on
# 127.0.0.1 and plays it in headless Chromium (tests/web/play.mjs, whose head lists what it
# plays; any console error fails). Installs Debian's chromium and the test's npm package
# where missing.
#   ./scripts/test-web.sh [SHOTS_DIR]    SHOTS_DIR: keep the screenshots there (web-*.png)
# Ends with the size of the download, whole and compressed with gzip.
set -euo pipefail
cd "$(dirname "$0")/.."
shots=${1:-}

./scripts/web.sh

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
for p in chromium nodejs npm; do
  if ! command -v "$p" >/dev/null 2>&1 && ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    echo "Installing: $p"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "$p"
  fi
done
if [ ! -d tests/web/node_modules/playwright-core ] ||
   [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  (cd tests/web && npm ci --no-audit --no-fund --silent)
fi

# A free port, from the system.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 scripts/web-serve.py build-web/site "$port" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null && break
  sleep 0.1
done

(cd tests/web && node play.mjs "http://127.0.0.1:$port/" ${shots:+"$(realpath -m "$shots")"})

total=0
gz=0
for f in build-web/site/*; do
  total=$((total + $(stat -c %s "$f")))
  gz=$((gz + $(gzip -9 -c "$f" | wc -c)))
done
echo "The download: $((total / 1024)) KiB, $((gz / 1024)) KiB compressed with gzip -9"
