#!/usr/bin/env bash
# Builds the Debian package from a copy of the source tree, as Debian would
# (dpkg-buildpackage -b -us -uc), so the working tree stays clean, and
# inspects it without installing it: its files, its dependencies, the
# hardening of its binaries, and lintian --pedantic's verdict.
# Without DEB_BUILD_OPTIONS=nocheck the package's build runs the whole suite
# (debian/rules), and a failing test's output is shown. The build
# takes a job for each core this process may use: dpkg's own count is every
# core of the machine, which oversubscribes a build pinned to a few.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/dotsmith"
# The tracked files and the untracked ones git does not ignore, as they are now;
# from a copy without git (a release tarball, an unpacked source package), every
# file but the build folders and what a package build leaves.
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1 &&
    [[ $(git -C "$source" rev-parse --show-toplevel) == "$(cd "$source" && pwd -P)" ]]; then
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$work/dotsmith"
else
  tar -C "$source" --exclude='./build*' --exclude='./obj-*' --exclude='./.git' \
    --exclude='./debian/.debhelper' --exclude='./debian/dotsmith' \
    --exclude='./debian/dotsmith-dbgsym' --exclude='./debian/files' \
    --exclude='./debian/debhelper-build-stamp' --exclude='./debian/*.substvars' \
    --exclude='./debian/*.debhelper.log' -cf - . | tar -xf - -C "$work/dotsmith"
fi
if ! (cd "$work/dotsmith" && dpkg-buildpackage -b -us -uc -J"$(nproc)" >"$work/build.log" 2>&1); then
  if grep -q '^The following tests FAILED' "$work/build.log"; then
    # The failing tests' output and the summary, without the lines of those that passed.
    sed -n '/^ *Start  *1: /,$p' "$work/build.log" | grep -vE '^ *Start +[0-9]+: |Test +#[0-9]+: .* Passed'
  else
    tail -n 60 "$work/build.log"
  fi
  echo "dpkg-buildpackage failed"
  exit 1
fi
grep -E '^[0-9]+% tests passed' "$work/build.log" || true
deb=$(ls "$work"/dotsmith_*_*.deb)
echo "built $(basename "$deb")"
ls "$work"/dotsmith-dbgsym_*.deb >/dev/null || { echo "no -dbgsym package"; exit 1; }

status=0
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/dotsmith ./usr/bin/dotsmith-cli \
    ./usr/share/applications/org.dotsmith.Dotsmith.desktop \
    ./usr/share/mime/packages/dotsmith.xml \
    ./usr/share/metainfo/org.dotsmith.Dotsmith.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/dotsmith.svg \
    ./usr/share/icons/hicolor/16x16/apps/dotsmith.png \
    ./usr/share/icons/hicolor/48x48/apps/dotsmith.png \
    ./usr/share/icons/hicolor/256x256/apps/dotsmith.png \
    ./usr/share/icons/hicolor/scalable/mimetypes/application-x-dotsmith-image-map.svg \
    ./usr/share/icons/hicolor/48x48/mimetypes/application-x-dotsmith-image-map.png \
    ./usr/share/man/man1/dotsmith.1.gz ./usr/share/man/man1/dotsmith-cli.1.gz \
    ./usr/share/bash-completion/completions/dotsmith-cli \
    ./usr/share/doc/dotsmith/copyright ./usr/share/doc/dotsmith/changelog.gz \
    ./usr/share/doc/dotsmith/README.md.gz ./usr/share/doc/dotsmith/NEWS.gz; do
  grep -qxF "$path" <<<"$contents" || { echo "missing: $path"; status=1; }
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6widgets6 libfreetype6 qt6-qpa-plugins libc6; do
  [[ $depends == *"$package"* ]] || { echo "no dependency on $package"; status=1; }
done

# The completion the package installs runs only where bash-completion loads it.
[[ $(dpkg-deb -f "$deb" Suggests) == *bash-completion* ]] ||
  { echo "no Suggests of bash-completion"; status=1; }

dpkg-deb -x "$deb" "$work/root"
for binary in dotsmith dotsmith-cli; do
  elf=$work/root/usr/bin/$binary
  dynamic=$(readelf -d "$elf")
  sections=$(readelf -S -W "$elf")
  symbols=$(readelf --dyn-syms -W "$elf")
  if grep -qE 'RUNPATH|RPATH' <<<"$dynamic"; then echo "$binary has a RUNPATH"; status=1; fi
  grep -qE 'BIND_NOW|FLAGS.*NOW' <<<"$dynamic" || { echo "$binary lacks BIND_NOW"; status=1; }
  if grep -qE '\.symtab|\.comment' <<<"$sections"; then echo "$binary is not stripped"; status=1; fi
  grep -q '__[a-z]*printf_chk\|__mem[a-z]*_chk\|__str[a-z]*_chk' <<<"$symbols" ||
    { echo "$binary uses no fortified function"; status=1; }
done

changes=$(ls "$work"/dotsmith_*.changes)
lintian --pedantic --fail-on error,warning "$changes" || { echo "lintian reports errors or warnings"; status=1; }
((status == 0)) && echo "the package holds everything"
exit $status
