#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks what a player installs, twice: the files `cmake --install` puts into a temporary
# prefix, and the Debian package's files (unpacked). Each check runs on both and the
# results are printed as one table; any failure fails the script, with its reason below
# the table. The installed game is started headless from another folder: it must find
# its own content and win the recorded levels. Runs on an already built build/
# (scripts/test.sh builds it first).
#   ./scripts/check-install.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
build=${1:-build}
build=$(cd "$build" && pwd)
app_id=io.github.splatform.splatform
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "check-install: no project version in $build/CMakeCache.txt" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The table: one row per check, one column per way of installing.
declare -A result
checks=()
failures=()
note() {  # note COLUMN CHECK [REASON]: no reason is a pass
  local column=$1 check=$2 reason=${3:-}
  [[ " ${checks[*]} " == *" $check "* ]] || checks+=("$check")
  if [ -z "$reason" ]; then
    result[$column/$check]=ok
  else
    result[$column/$check]=FAILED
    failures+=("$column, $check: $reason")
  fi
}
skip() {  # skip COLUMN CHECK REASON: not run here; under CI that is a failure
  if [ -n "${CI:-}" ]; then note "$1" "$2" "$3 (CI must run every check)"; return; fi
  [[ " ${checks[*]} " == *" $2 "* ]] || checks+=("$2")
  result[$1/$2]=skipped
  skipped+=("$1, $2: $3")
}
skipped=()
declare -A label=(
  [files]="every file in place"
  [licence]="licences (DEP-5 copyright, metainfo)"
  [gamepad]="gamepad, keyboard and pointing listed"
  [summary]="summaries of at most 35 characters"
  [screenshots]="screenshots in packaging/, 16:9"
  [validators]="menu entry and AppStream file valid"
  [version]="version $version everywhere"
  [manual]="manual page names every option"
  [demo]="plays from elsewhere, finds its content"
  [nocontent]="without content: exit 2, says where"
  [control]="package fields and dependencies"
  [lintian]="lintian: no errors or warnings"
)

# The characters of a UTF-8 text (whatever the locale): its bytes less continuation bytes.
chars() { printf '%s' "$1" | LC_ALL=C tr -d '\200-\277' | wc -c; }
# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4, $7*256+$8}'; }

# Every check that reads the installed files. ROOT is the prefix (usr/ of the package),
# BIN the binary's path under it.
check_tree() {
  local column=$1 root=$2 bin=$3
  local metainfo=$root/share/metainfo/$app_id.metainfo.xml
  local desktop=$root/share/applications/$app_id.desktop
  local copyright=$root/share/doc/splatform/copyright
  local missing=()

  for f in "$bin" share/splatform/scenes/Menu.json share/splatform/replays/1.replay \
           share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
           share/icons/hicolor/scalable/apps/$app_id.svg share/man/man6/splatform.6.gz \
           share/doc/splatform/copyright share/doc/splatform/changelog.gz; do
    [ -e "$root/$f" ] || missing+=("$f")
  done
  for size in 16 22 24 32 48 64 128 256 512; do
    local png=$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    if [ ! -f "$png" ]; then missing+=("the ${size}x${size} icon"); continue; fi
    [ "$(png_size "$png")" = "$size $size" ] || missing+=("the ${size}x${size} icon at its size (it is $(png_size "$png"))")
  done
  note "$column" files "${missing[*]:+missing: ${missing[*]}}"
  [ -f "$metainfo" ] && [ -x "$root/$bin" ] || return 0

  # Licences: the machine-readable copyright covers the program (MIT, Expat in Debian's
  # names) and the content (CC BY 4.0) with both texts; the metainfo says the same.
  local why=""
  if [ ! -f "$copyright" ]; then
    why="no share/doc/splatform/copyright"
  elif ! head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'; then
    why="the copyright file is not in the machine-readable format"
  elif ! grep -qx 'License: Expat' "$copyright" || ! grep -q '^ Permission is hereby granted, free of charge' "$copyright"; then
    why="the copyright file lacks the MIT licence's text"
  elif ! grep -qx 'License: CC-BY-4.0' "$copyright" ||
       ! grep -q '^ Creative Commons Attribution 4.0 International Public License' "$copyright"; then
    why="the copyright file lacks the CC BY 4.0 text"
  elif ! grep -qx 'Files: content/\* content-src/\*' "$copyright"; then
    why="the copyright file does not say the content is CC BY 4.0"
  elif ! grep -q '<project_license>MIT AND CC-BY-4.0</project_license>' "$metainfo"; then
    why="the metainfo's project_license is not 'MIT AND CC-BY-4.0'"
  elif ! grep -q '<metadata_license>[^<]' "$metainfo"; then
    why="the metainfo has no metadata_license"
  fi
  note "$column" licence "$why"

  why=""
  for control in gamepad keyboard pointing; do
    grep -q "<control>$control</control>" "$metainfo" || why+="no <control>$control</control> "
  done
  note "$column" gamepad "$why"

  why=""
  local summaries
  summaries=$(sed -n 's/.*<summary[^>]*>\(.*\)<\/summary>.*/\1/p' "$metainfo")
  [ -n "$summaries" ] || why="no summary"
  while IFS= read -r s; do
    [ -z "$s" ] || [ "$(chars "$s")" -le 35 ] || why+="'$s' is $(chars "$s") characters; "
  done <<<"$summaries"
  note "$column" summary "$why"

  # Every screenshot the metainfo names is in packaging/screenshots/, 16:9, at the size
  # the metainfo gives.
  why=""
  local shots
  shots=$(grep -o '<image[^>]*>[^<]*</image>' "$metainfo" || true)
  [ -n "$shots" ] || why="the metainfo names no screenshot"
  while IFS= read -r image; do
    [ -n "$image" ] || continue
    local name w h file size
    name=$(sed 's/.*>\([^<]*\)<\/image>/\1/' <<<"$image")
    name=${name##*/}
    w=$(sed -n 's/.*width="\([0-9]*\)".*/\1/p' <<<"$image")
    h=$(sed -n 's/.*height="\([0-9]*\)".*/\1/p' <<<"$image")
    file=$source/packaging/screenshots/$name
    if [ ! -f "$file" ]; then why+="$name is not in packaging/screenshots/; "; continue; fi
    size=$(png_size "$file")
    read -r pw ph <<<"$size"
    [ $((pw * 9)) -eq $((ph * 16)) ] || why+="$name is ${pw}x${ph}, not 16:9; "
    [ "$w $h" = "$size" ] || why+="the metainfo gives $name as ${w}x${h}, the file is ${pw}x${ph}; "
  done <<<"$shots"
  note "$column" screenshots "$why"

  # Both validators, pedantic, with nothing to say. --no-net: the screenshots' address is
  # not reachable from CI (see cmake/Install.cmake).
  why=""
  desktop-file-validate "$desktop" >"$tmp/desktop.txt" 2>&1 && [ ! -s "$tmp/desktop.txt" ] ||
    why+="desktop-file-validate: $(tr '\n' ' ' <"$tmp/desktop.txt") "
  # Its findings are lines of "E:", "W:", "I:" or "P:" (pedantic); a clean file has none.
  appstreamcli validate --no-net --pedantic "$metainfo" >"$tmp/appstream.txt" 2>&1 &&
    ! grep -qE '^[EWIP]: ' "$tmp/appstream.txt" ||
    why+="appstreamcli: $(tr '\n' ' ' <"$tmp/appstream.txt")"
  note "$column" validators "$why"

  why=""
  grep -q "<release version=\"$version\"" "$metainfo" || why+="the metainfo's release is not $version; "
  gzip -dc "$root/share/doc/splatform/changelog.gz" 2>/dev/null | head -n 1 | grep -q "^splatform ($version) " ||
    why+="the changelog's last entry is not $version; "
  [ "$("$root/$bin" --version)" = "splatform $version" ] || why+="--version does not print $version"
  note "$column" version "$why"

  why=""
  local man_text
  man_text=$(gzip -dc "$root/share/man/man6/splatform.6.gz" 2>/dev/null | sed 's/\\-/-/g') || true
  for opt in $("$root/$bin" --help | grep -oE '^  --[a-z-]+'); do
    grep -q -- "$opt" <<<"$man_text" || why+="$opt "
  done
  note "$column" manual "${why:+not described: $why}"

  # The installed game, started from an unrelated folder with no options naming its content.
  why=""
  local elsewhere=$tmp/$column-elsewhere recorded won
  mkdir -p "$elsewhere"
  recorded=$(find "$root/share/splatform/replays" -name '*.replay' 2>/dev/null | wc -l) || true
  if ! (cd "$elsewhere" && XDG_DATA_HOME=$tmp/$column-xdg "$root/$bin" --headless --demo >"$tmp/$column-demo.txt" 2>&1); then
    why="the demo failed: $(tail -n 3 "$tmp/$column-demo.txt" | tr '\n' ' ')"
  else
    won=$(grep -cE "^Level [0-9]+ won$" "$tmp/$column-demo.txt" || true)
    [ "$won" -eq "$recorded" ] || why="the demo won $won of $recorded recorded levels"
    [ -f "$tmp/$column-xdg/splatform/prefs.json" ] || why+=" no preferences kept under \$XDG_DATA_HOME"
  fi
  note "$column" demo "$why"
}

# Installed files.
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
check_tree installed "$prefix" bin/splatform

# Without its content the binary says where it looked, and exits 2.
mkdir -p "$tmp/alone"
cp "$prefix/bin/splatform" "$tmp/alone/splatform"
set +e
(cd "$tmp/alone" && ./splatform --headless --frames 1 --user-dir "$tmp/u" 2>"$tmp/nocontent.txt")
code=$?
set -e
if [ "$code" -eq 2 ] && grep -q -- "--data-dir" "$tmp/nocontent.txt"; then
  note installed nocontent
else
  note installed nocontent "exited $code: $(tr '\n' ' ' <"$tmp/nocontent.txt")"
fi

# The Debian package: the same checks on its unpacked files, then its control fields.
(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.txt" 2>&1) ||
  { cat "$tmp/cpack.txt" >&2; echo "check-install: cpack failed" >&2; exit 1; }
deb=$(ls "$tmp"/pkg/splatform_"$version"_*.deb)
dpkg-deb -x "$deb" "$tmp/deb"
why=""
[ ! -e "$tmp/deb/usr/bin/splatform" ] || why="the binary is in /usr/bin too; "
check_tree .deb "$tmp/deb/usr" games/splatform
[ -z "$why" ] || note .deb files "$why"

dpkg-deb -I "$deb" >"$tmp/info.txt"
field() { sed -n "s/^ $1: //p" "$tmp/info.txt"; }
why=""
[ "$(field Package)" = splatform ] || why+="package name is '$(field Package)'; "
[ "$(field Version)" = "$version" ] || why+="package version is '$(field Version)', not $version; "
[ "$(field Section)" = games ] || why+="package section is '$(field Section)'; "
depends=$(field Depends)
depend_names=$(sed 's/, /\n/g' <<<"$depends" | awk '{print $1}')
for dep in fonts-dejavu-core libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 \
           libbox2d2 libfontconfig1 libstdc++6 libc6; do
  grep -qxF "$dep" <<<"$depend_names" || why+="no dependency on $dep; "
done
# The long description as Debian shows it: every line under 80 characters.
long=$(awk '/^ Description:/{d=1; next} d && /^  /{print; next} {d=0}' "$tmp/info.txt")
[ -n "$long" ] || why+="no long description; "
while IFS= read -r line; do
  [ "$(chars "${line#  }")" -lt 80 ] || why+="a description line of $(chars "${line#  }") characters; "
done <<<"$long"
note .deb control "$why"

if command -v lintian >/dev/null; then
  # Informational tags are listed in the closing note of each release, not failed on.
  lintian --fail-on error,warning "$deb" >"$tmp/lintian.txt" 2>/dev/null &&
    note .deb lintian || note .deb lintian "$(grep -E '^(E|W):' "$tmp/lintian.txt" | tr '\n' ' ')"
else
  skip .deb lintian "lintian is not installed (scripts/setup-deps.sh installs it)"
fi

printf '%-42s %-10s %s\n' check installed .deb
for check in "${checks[@]}"; do
  printf '%-42s %-10s %s\n' "${label[$check]}" "${result[installed/$check]:--}" "${result[.deb/$check]:--}"
done
for s in "${skipped[@]}"; do echo "skipped: $s"; done
if [ ${#failures[@]} -gt 0 ]; then
  for f in "${failures[@]}"; do echo "check-install: $f" >&2; done
  exit 1
fi
echo "Install checks passed: $(basename "$deb")."
