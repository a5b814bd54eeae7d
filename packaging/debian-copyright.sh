#!/bin/sh
# SPDX-License-Identifier: MIT
# Writes the Debian package's machine-readable copyright file (the DEP-5 format) from
# LICENSE: which files each licence covers, and both licence texts word for word.
#   packaging/debian-copyright.sh LICENSE OUT
set -eu
license=$1
out=$2

holder=$(sed -n 's/^Copyright (c) //p' "$license" | head -n 1)
[ -n "$holder" ] || { echo "debian-copyright: no 'Copyright (c)' line in $license" >&2; exit 1; }

# The text of the section of LICENSE whose heading starts with $1 (a heading is a line
# between two lines of 79 '='), indented as a DEP-5 field: blank lines become " .".
text() {
  awk -v want="$1" '
    length($0) == 79 && $0 ~ /^=+$/ { rule++; next }
    rule % 2 == 1 { inside = index($0, want) == 1; next }
    inside && rule > 0 { lines[++n] = $0 }
    END {
      while (n > 0 && lines[n] == "") n--
      first = 1
      while (first <= n && lines[first] == "") first++
      if (first > n) exit 1
      for (i = first; i <= n; i++) print (lines[i] == "" ? " ." : " " lines[i])
    }' "$license" || { echo "debian-copyright: no section '$1' in $license" >&2; exit 1; }
}
mit=$(text "The program: MIT")
cc=$(text "The content")

tmp="$out.tmp"
cat >"$tmp" <<END
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Splatform
Upstream-Contact: the Splatform team
Comment: The program is under the MIT licence (Expat, as Debian names it), the game's
 content under CC BY 4.0; in SPDX terms, MIT AND CC-BY-4.0. The content is installed
 under /usr/share/splatform.

Files: *
Copyright: $holder
License: Expat

Files: content/* content-src/*
Copyright: $holder
License: CC-BY-4.0
Comment: Pictures, sounds and their sources, levels, texts and translations.

License: Expat
$mit

License: CC-BY-4.0
$cc
END
mv "$tmp" "$out"
