#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Gives every tracked file whose type has comments an SPDX line naming its licence:
# CC-BY-4.0 under content/ and content-src/, MIT elsewhere (LICENSE says why). Files that
# have one are left alone, so it is safe and quick to run again whenever files are added.
# JSON (no comments in the format), plain texts the game shows, sounds, pictures, fuzz
# inputs and the Debian changelog get none; LICENSE covers them by their folder.
#   ./scripts/spdx-headers.sh           add the missing lines
#   ./scripts/spdx-headers.sh --check   list the files that lack one; exit 1 if any do
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
case ${1:-} in
  "") ;;
  --check) check=1 ;;
  *) echo "spdx-headers: unknown option '$1' (--check lists what lacks a line)" >&2; exit 2 ;;
esac

# How a file of this path takes a comment line: "//", "#", "#!" (after the shebang),
# "<!--" (XML-like, after an XML declaration), ".\"" (roff); empty: not at all.
style() {
  case $1 in
    fuzz/corpus/*) ;;
    *.cpp | *.h) echo '//' ;;
    *.sh | *.py | .ci/run) echo '#!' ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.gitignore | .clang-format | *.supp | \
      */lintian-overrides | *.patch | *.score | *.replay | *.desktop.in) echo '#' ;;
    *.svg | *.xml | *.xml.in | *.md) echo '<!--' ;;
    *.6.in) echo '.\"' ;;
  esac
}
licence() {
  case $1 in
    content/* | content-src/*) echo CC-BY-4.0 ;;
    *) echo MIT ;;
  esac
}
line_for() {  # the SPDX line of a file in its comment style
  local tag="SPDX-License-Identifier: $(licence "$1")"
  case $2 in
    '//') echo "// $tag" ;;
    '#' | '#!') echo "# $tag" ;;
    '<!--') echo "<!-- $tag -->" ;;
    '.\"') echo ".\\\" $tag" ;;
  esac
}

# One grep over the tree finds what lacks a line; only those files are read again.
# (A path in the middle of a merge is listed once per side: hence the sort.)
mapfile -d '' candidates < <(git ls-files -z | sort -zu)
mapfile -t lacking < <(printf '%s\0' "${candidates[@]}" | xargs -0 grep -L -m 1 -- 'SPDX-License-Identifier' 2>/dev/null || true)

missing=()
for f in "${lacking[@]}"; do
  [ -f "$f" ] || continue
  s=$(style "$f")
  [ -n "$s" ] || continue
  missing+=("$f")
  [ "$check" -eq 0 ] || continue
  line=$(line_for "$f" "$s")
  tmp="$f.spdx-tmp"
  first=$(head -n 1 "$f")
  if { [ "$s" = '#!' ] && [[ "$first" == '#!'* ]]; } || { [ "$s" = '<!--' ] && [[ "$first" == '<?xml'* ]]; }; then
    { printf '%s\n%s\n' "$first" "$line"; tail -n +2 "$f"; } >"$tmp"
  else
    { printf '%s\n' "$line"; cat "$f"; } >"$tmp"
  fi
  chmod --reference="$f" "$tmp"
  mv "$tmp" "$f"
done

if [ "$check" -eq 1 ]; then
  [ ${#missing[@]} -eq 0 ] || { printf '%s\n' "${missing[@]}"; exit 1; }
else
  echo "spdx-headers: ${#missing[@]} files given an SPDX line"
fi
