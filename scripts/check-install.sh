#!/usr/bin/env bash
# Checks what a player installs: `cmake --install` into a temporary prefix, the menu entry
# and AppStream file validated, the installed game started headless from another folder
# (it must find its own content and win the recorded levels), and the Debian package built
# and inspected. Runs on an already built build/ (scripts/test.sh builds it first).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
build=$(cd "$build" && pwd)
app_id=io.github.splatform.Splatform
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "check-install: no project version in $build/CMakeCache.txt" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

# Installed files.
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/splatform share/splatform/scenes/Menu.json share/applications/$app_id.desktop \
         share/metainfo/$app_id.metainfo.xml share/icons/hicolor/scalable/apps/$app_id.svg \
         share/man/man6/splatform.6.gz; do
  [ -e "$prefix/$f" ] || fail "cmake --install left out $f"
done
for size in 16 22 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done
desktop-file-validate "$prefix/share/applications/$app_id.desktop"
# --no-net: the screenshots' address is not reachable from CI (see cmake/Install.cmake).
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$app_id.metainfo.xml" >"$tmp/appstream.txt" ||
  { cat "$tmp/appstream.txt"; fail "appstreamcli validate failed"; }
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo's release is not $version"

# The installed game, started from an unrelated folder with no options naming its content.
mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere"
[ "$("$prefix/bin/splatform" --version)" = "splatform $version" ] || fail "--version does not print $version"
recorded=$(find "$prefix/share/splatform/replays" -name '*.replay' | wc -l)
XDG_DATA_HOME=$tmp/xdg "$prefix/bin/splatform" --headless --demo >"$tmp/demo.txt" ||
  { cat "$tmp/demo.txt"; fail "the installed game's demo failed"; }
won=$(grep -cE "^Level [0-9]+ won$" "$tmp/demo.txt" || true)
[ "$won" -eq "$recorded" ] || { cat "$tmp/demo.txt"; fail "the installed demo won $won of $recorded recorded levels"; }
[ -f "$tmp/xdg/splatform/prefs.json" ] || fail "the installed game kept no preferences under \$XDG_DATA_HOME"
# Without its content the binary says where it looked, and exits 2.
cp "$prefix/bin/splatform" "$tmp/elsewhere/splatform"
set +e
"$tmp/elsewhere/splatform" --headless --frames 1 --user-dir "$tmp/u" 2>"$tmp/nocontent.txt"
code=$?
set -e
[ "$code" -eq 2 ] && grep -q -- "--data-dir" "$tmp/nocontent.txt" ||
  { cat "$tmp/nocontent.txt"; fail "a binary without content exited $code"; }
cd - >/dev/null

# The manual page names every option of --help.
man_text=$(gzip -dc "$prefix/share/man/man6/splatform.6.gz" | sed 's/\\-/-/g')
for opt in $("$prefix/bin/splatform" --help | grep -oE '^  --[a-z-]+'); do
  grep -q -- "$opt" <<<"$man_text" || fail "the manual page does not describe $opt"
done

# The Debian package.
(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.txt" 2>&1) ||
  { cat "$tmp/cpack.txt"; fail "cpack failed"; }
deb=$(ls "$tmp"/pkg/splatform_"$version"_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/contents.txt"
for f in ./usr/bin/splatform ./usr/share/splatform/scenes/Menu.json ./usr/share/splatform/replays/1.replay \
         ./usr/share/applications/$app_id.desktop ./usr/share/metainfo/$app_id.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/$app_id.svg ./usr/share/icons/hicolor/48x48/apps/$app_id.png \
         ./usr/share/man/man6/splatform.6.gz; do
  grep -qxF "$f" "$tmp/contents.txt" || fail "the .deb lacks $f"
done
dpkg-deb -I "$deb" >"$tmp/info.txt"
field() { sed -n "s/^ $1: //p" "$tmp/info.txt"; }
[ "$(field Package)" = splatform ] || fail "package name is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "package version is '$(field Version)', not $version"
[ "$(field Section)" = games ] || fail "package section is '$(field Section)'"
depends=$(field Depends)
depend_names=$(sed 's/, /\n/g' <<<"$depends" | awk '{print $1}')
for dep in fonts-dejavu-core libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 \
           libbox2d2 libfontconfig1 libstdc++6 libc6; do
  grep -qxF "$dep" <<<"$depend_names" || fail "the .deb does not depend on $dep: $depends"
done
echo "Install checks passed: $(basename "$deb"), $won levels won by the installed game."
