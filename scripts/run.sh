#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game (only what it needs; the tests are test.sh's) and starts it; arguments go
# to the game (see build/splatform --help). The build's progress goes to standard error, so
# the game's own output stays as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh splatform >&2
exec build/splatform "$@"
