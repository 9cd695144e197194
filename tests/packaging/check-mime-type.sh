#!/usr/bin/env bash
# The MIME XML is well formed, and shared-mime-info, given it in a database of
# its own, maps *.imp to the image map type and names its icons.
set -euo pipefail
xml=$1
xmllint --noout "$xml"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mime/packages"
cp "$xml" "$work/mime/packages/"
update-mime-database "$work/mime"
grep -q '^50:application/x-dotsmith-image-map:\*\.imp$' "$work/mime/globs2" || {
  echo "globs2 lacks *.imp:"; cat "$work/mime/globs2"; exit 1; }
grep -qx 'application/x-dotsmith-image-map:application-x-dotsmith-image-map' "$work/mime/icons" || {
  echo "the type names no icon of its own"; exit 1; }
grep -qx 'application/x-dotsmith-image-map:text-x-generic' "$work/mime/generic-icons" || {
  echo "the type names no generic icon"; exit 1; }
echo "*.imp is application/x-dotsmith-image-map, with its icon"
