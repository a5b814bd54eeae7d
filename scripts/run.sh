#!/usr/bin/env bash
# Builds and starts the game; arguments go to the game (see build/splatform --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh >/dev/null
exec build/splatform "$@"
