#!/usr/bin/env bash
# Builds the Debian package from this build's install rules into a temporary
# folder and inspects it without installing it: its files, its dependencies,
# and lintian's verdict.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null)
deb=$(ls "$work"/dotsmith_*_*.deb)
echo "built $(basename "$deb")"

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
    ./usr/share/man/man1/dotsmith.1.gz ./usr/share/man/man1/dotsmith-cli.1.gz \
    ./usr/share/bash-completion/completions/dotsmith-cli \
    ./usr/share/doc/dotsmith/copyright; do
  grep -qxF "$path" <<<"$contents" || { echo "missing: $path"; status=1; }
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6widgets6 libfreetype6 qt6-qpa-plugins libc6; do
  [[ $depends == *"$package"* ]] || { echo "no dependency on $package"; status=1; }
done
[[ $(dpkg-deb -f "$deb" Maintainer) == *"@"* ]] || { echo "no maintainer"; status=1; }

lintian --fail-on error "$deb" || { echo "lintian reports errors"; status=1; }
((status == 0)) && echo "the package holds everything"
exit $status
