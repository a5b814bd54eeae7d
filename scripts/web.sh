#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game for the browser (WebAssembly) into build-web/site/: index.html, the
# program's .js and .wasm, and the content as one data file, which any static web server
# can serve.
#   ./scripts/web.sh                  build (the libraries the first time, then the game)
#   ./scripts/web.sh --serve [PORT]   build, then serve the folder on 127.0.0.1 (default 8080)
#   ./scripts/web.sh --deps           only the libraries
# The libraries (SDL2 and its image, font and sound libraries, FreeType, libxml2, Box2D,
# nlohmann/json) are built from Debian's source packages with Debian's Emscripten, into
# a cache folder named after their versions and the compiler's: SPLATFORM_WEB_CACHE, else
# $XDG_CACHE_HOME/splatform/web, else ~/.cache/splatform/web. A change of any version
# builds a fresh set beside the old one. JOBS=N sets the parallel jobs (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-3}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "web.sh: JOBS must be a whole number above 0, not '$jobs'" >&2; exit 2; }

serve=false
deps_only=false
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=true
             if [[ "${2:-}" =~ ^[0-9]+$ ]]; then port=$2; shift; fi ;;
    --deps) deps_only=true ;;
    -h|--help) sed -n '3,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done
if $serve && { [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; }; then
  echo "web.sh: --serve: port $port is not between 1 and 65535" >&2; exit 2
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# Debian packages of the web build alone (the desktop's are setup-deps.sh's).
packages=(emscripten cmake dpkg-dev python3 fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=false
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  updated=true
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The libraries come from Debian's source packages, which apt lists only where a deb-src
# entry says so: each deb entry gets its deb-src twin, once.
has_source_entries() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}
if ! has_source_entries; then
  echo "Adding source entries beside the package entries of apt's lists"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && $SUDO sed -i 's/^Types: deb$/Types: deb deb-src/' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && grep -q '^deb ' "$f" && $SUDO sed -i 's/^deb \(.*\)$/deb \1\ndeb-src \1/' "$f"
  done
  has_source_entries || { echo "web.sh: found no deb entry in apt's lists to add a deb-src twin to" >&2; exit 1; }
  updated=false
fi

# Source package, in build order (each may need the ones before it).
sources=(libsdl2 freetype libsdl2-image libsdl2-ttf libsdl2-mixer libxml2 box2d nlohmann-json3)
source_version() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/{print $2}' | sort -V | tail -1
}
versions=()
for s in "${sources[@]}"; do
  v=$(source_version "$s")
  if [ -z "$v" ] && ! $updated; then $SUDO apt-get update -qq; updated=true; v=$(source_version "$s"); fi
  [ -n "$v" ] || { echo "web.sh: apt knows no source package '$s'" >&2; exit 1; }
  versions+=("$s=$v")
done

export NODE_PATH=/usr/share/nodejs   # where Debian's Emscripten finds its optimiser's modules
emcc_version=$(emcc -dumpversion)
# The key: every version, the compiler's, and this script's recipe below.
recipe=$(sed -n '/^# Recipe begins/,/^# Recipe ends/p' "$0")
key=$(printf '%s\n' "${versions[@]}" "emcc=$emcc_version" "$recipe" | sha256sum | cut -c1-16)
cache=${SPLATFORM_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/splatform/web}
deps=$cache/deps-$key
prefix=$deps/prefix
mkdir -p "$deps/src"
export EMCC_CORES=$jobs

# Recipe begins
configure_flags=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF
                 -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -Wno-dev)
flags_for() {
  case "$1" in
    libsdl2) echo -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF ;;
    freetype) echo -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON ;;
    libsdl2-image) echo -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
                        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
                        -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_SAMPLES=OFF ;;
    libsdl2-ttf) echo -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF ;;
    libsdl2-mixer) echo -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
                        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_SAMPLES=OFF \
                        -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF ;;
    libxml2) echo -DLIBXML2_WITH_PYTHON=OFF -DLIBXML2_WITH_LZMA=OFF -DLIBXML2_WITH_ZLIB=OFF \
                  -DLIBXML2_WITH_ICONV=OFF -DLIBXML2_WITH_HTTP=OFF -DLIBXML2_WITH_FTP=OFF \
                  -DLIBXML2_WITH_TESTS=OFF -DLIBXML2_WITH_PROGRAMS=OFF ;;
    box2d) echo -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_DOCS=OFF ;;
    nlohmann-json3) echo -DJSON_BuildTests=OFF -DJSON_Install=ON ;;
  esac
}
# Recipe ends

build_source() {
  local name=$1 version=$2 stamp=$deps/$1.done
  [ -f "$stamp" ] && return 0
  echo "Building $name $version for the browser"
  local work=$deps/src/$name
  rm -rf "$work" && mkdir -p "$work"
  # apt-get source unpacks and applies Debian's patches (dpkg-source, from dpkg-dev).
  (cd "$work" && apt-get source -qq "$name=$version" >/dev/null 2>"$work/fetch.log") ||
    { cat "$work/fetch.log" >&2; echo "web.sh: cannot fetch the source package $name=$version" >&2; exit 1; }
  local tree
  tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)
  # shellcheck disable=SC2046
  emcmake cmake -S "$tree" -B "$tree/build-web" "${configure_flags[@]}" $(flags_for "$name") >"$work/build.log" 2>&1 &&
    cmake --build "$tree/build-web" -j"$jobs" >>"$work/build.log" 2>&1 &&
    cmake --install "$tree/build-web" >>"$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log" >&2; echo "web.sh: building $name failed; the whole log is $work/build.log" >&2; exit 1; }
  rm -rf "$tree/build-web"
  touch "$stamp"
}
for entry in "${versions[@]}"; do build_source "${entry%%=*}" "${entry#*=}"; done
echo "Libraries for the browser: $deps"
$deps_only && exit 0

# The game: the same sources, configured by Emscripten's toolchain (CMakeLists.txt takes
# the browser's versions of the files under web/ folders; see docs/architecture.md).
out=$root/build-web
if [ ! -f "$out/CMakeCache.txt" ] || ! grep -q "^SPLATFORM_WEB_DEPS:PATH=$prefix\$" "$out/CMakeCache.txt"; then
  echo "Configuring build-web/"
  emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DSPLATFORM_WERROR=ON \
    -DSPLATFORM_TESTS=OFF -DSPLATFORM_BENCH=OFF -DSPLATFORM_WEB_DEPS:PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
fi
echo "Building the game for the browser in build-web/ with $jobs jobs"
cmake --build "$out" -j"$jobs" --target splatform_site 2>&1 |
  grep --line-buffered -vE '^\[ *[0-9]+%\] Built target |^Consolidate compiler generated dependencies'
[ "${PIPESTATUS[0]}" -eq 0 ] || exit 1
echo "The game for the browser: $out/site/"

if $serve; then
  echo "Serving build-web/site/ on http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 "$root/scripts/web-serve.py" "$out/site" "$port"
fi
