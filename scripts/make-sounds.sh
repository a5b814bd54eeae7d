#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders every sound of the game from its text source in content-src/sounds/ into
# content/sounds/: the effects as 16-bit WAV, the music as Ogg Vorbis (rendered to WAV,
# then encoded with oggenc from vorbis-tools). The same sources always give the same
# files, so after editing a source, run this and commit the sources and clips together.
#
#   scripts/make-sounds.sh            # everything
#   scripts/make-sounds.sh --stems    # also print each music track's level in its mix
set -euo pipefail
cd "$(dirname "$0")/.."

stems=()
if [ "${1:-}" = "--stems" ]; then stems=(--stems); fi

if ! command -v oggenc >/dev/null; then
  echo "make-sounds: oggenc is missing (Debian package vorbis-tools; scripts/setup-deps.sh installs it)" >&2
  exit 1
fi

# The synthesizer builds on its own, without the game's libraries.
build=build-synth
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S tools/synth -B "$build" -DCMAKE_BUILD_TYPE=Release -DSPLATFORM_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target splatform_synth -j"$(nproc)" >/dev/null
synth="$build/splatform_synth"

out=content/sounds
mkdir -p "$out"
"$synth" --out "$out" content-src/sounds/effects/*.patch

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$synth" "${stems[@]}" --out "$work" content-src/sounds/music/*.score
for wav in "$work"/*.wav; do
  # A fixed stream serial number keeps the encoding byte-for-byte repeatable; encoding
  # beside the WAV and then moving it means a failure never leaves half a clip.
  ogg="${wav%.wav}.ogg"
  oggenc --quiet --quality 4 --serial 1 -o "$ogg" "$wav"
  mv "$ogg" "$out/"
done
ls -l "$out" | awk 'NR > 1 { printf "%-14s %8d bytes\n", $9, $5 }'
