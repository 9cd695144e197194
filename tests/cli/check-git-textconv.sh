#!/usr/bin/env bash
# The two lines of set-up in docs/command-line.md make git diff show an image
# map's changed glyph as pictures, through dotsmith-cli show.
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
git init -q .
git config user.email test@example.invalid
git config user.name test
echo '*.imp diff=imagemap' >.gitattributes
git config diff.imagemap.textconv "$cli show"

printf "' 3, 4, 65, 66\r\nFONT  DATA  \$08, \$00, \$01\r\n      DATA  \$00, \$00, \$00\r\n" >font.imp
git add .gitattributes font.imp
git commit -qm font
printf "' 3, 4, 65, 66\r\nFONT  DATA  \$08, \$00, \$01\r\n      DATA  \$00, \$06, \$00\r\n" >font.imp

diff=$(git diff --no-color)
expected=' 66 0x42
 ...
-...
-...
+.#.
+.#.
 ...'
if [[ $diff != *"$expected"* ]]; then
  echo "git diff does not show the changed glyph as pictures:"
  echo "$diff"
  exit 1
fi
echo "git diff shows glyph 66 changed, as pictures"
