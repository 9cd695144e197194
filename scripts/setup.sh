#!/usr/bin/env bash
# Installs the Debian packages Dotsmith needs that are not there yet:
#   setup.sh run       what building and running the editor and dotsmith-cli need
#   setup.sh display   that, and a virtual display (xvfb-run) for a machine without one
#   setup.sh quick     run's, and what building the tests and the Debian package
#                      and running them need (run-tests.sh --quick)
#   setup.sh test      quick's, and what the sanitizer build, the fuzzers, the
#                      benchmarks and the screenshots add (clang, xvfb)
# Quick when nothing is missing; asks apt only for what is.
set -euo pipefail

run_packages=(
  g++ make cmake pkg-config lld
  qt6-base-dev qt6-qpa-plugins libgl-dev fonts-liberation
  libfreetype-dev libharfbuzz-dev libpng-dev zlib1g-dev libicu-dev scdoc
)
display_packages=(xvfb xauth)
# What the tests read or run; debian/control's Build-Depends name the same.
quick_packages=(
  libgtest-dev libbenchmark-dev
  xfonts-base xfonts-75dpi xfonts-unifont unifont fonts-dejavu-core fonts-dejavu-extra fonts-urw-base35
  xfonts-utils pcf2bdf
  desktop-file-utils appstream libxml2-utils shared-mime-info lintian man-db dpkg-dev git
  debhelper
)
test_packages=("${display_packages[@]}" time clang-14 libclang-rt-14-dev)

case ${1:-test} in
  run) packages=("${run_packages[@]}") ;;
  display) packages=("${run_packages[@]}" "${display_packages[@]}") ;;
  quick) packages=("${run_packages[@]}" "${quick_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${quick_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: setup.sh run|display|quick|test" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]})); then
  sudo=()
  if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
      echo "setup.sh: these packages are missing: ${missing[*]}" >&2
      echo "As root (su -), run: apt-get install ${missing[*]}" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
