#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build of the game into a fresh prefix under $PLAY_DIR and points $PLAY_DIR/prefix at it
# atomically, so a developer can land fixes while a playtester plays: the running game keeps the
# files it started with, and `play.py relaunch` picks up the new build.
#   tools/playtest/update-prefix.sh [BUILD_DIR]   (default: build)
set -euo pipefail
build=${1:-build}
dir=${PLAY_DIR:-${TMPDIR:-/tmp}/splatform-play}
mkdir -p "$dir"
cmake --build "$build" --target splatform >/dev/null
new=prefix-$(date +%H%M%S)
cmake --install "$build" --prefix "$dir/$new" >/dev/null
test -x "$dir/$new/bin/splatform"
ln -sfn "$new" "$dir/prefix.tmp" && mv -T "$dir/prefix.tmp" "$dir/prefix"
echo "now $dir/$new"
