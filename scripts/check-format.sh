#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The lines this work changed are formatted as .clang-format says (git clang-format), the
# rest of the tree is left as it is. What "this work" is depends on what the clone holds:
#   FORMAT_BASE=REV      the lines changed since REV (CI can name the branch it merges into)
#   on a branch          the lines changed since it left main (its merge base with main)
#   on main              the lines of the last commit
#   no earlier commit    (a clone of one commit, the first commit) nothing to compare: passes
set -euo pipefail
cd "$(dirname "$0")/.."
command -v git-clang-format >/dev/null || { echo "check-format.sh: git clang-format is missing (scripts/setup-deps.sh installs clang-format)" >&2; exit 1; }

base=${FORMAT_BASE:-}
if [ -z "$base" ]; then
  branch=$(git rev-parse --abbrev-ref HEAD)
  if [ "$branch" != main ] && git rev-parse -q --verify main >/dev/null; then
    base=$(git merge-base HEAD main)
  elif git rev-parse -q --verify HEAD~1 >/dev/null; then
    base=HEAD~1
  else
    echo "check-format.sh: no earlier commit in this clone to compare with: nothing to check"
    exit 0
  fi
fi
out=$(git clang-format --diff "$base" -- '*.cpp' '*.h' 2>&1) || true
if grep -q '^diff --git' <<<"$out"; then
  echo "$out"
  echo "check-format.sh: lines changed since $(git rev-parse --short "$base") are not formatted; git clang-format $base fixes them" >&2
  exit 1
fi
echo "check-format.sh: the lines changed since $(git rev-parse --short "$base") are formatted"
