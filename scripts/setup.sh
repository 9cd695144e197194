#!/usr/bin/env bash
# Installs the Debian packages Dotsmith needs that are not there yet:
#   setup.sh run    what building and running the editor and dotsmith-cli need
#   setup.sh test   that, and what the tests, benchmarks and fuzzers add
# Quick when nothing is missing; asks apt only for what is.
set -euo pipefail

run_packages=(
  g++ make cmake pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev fonts-liberation
  libfreetype-dev libpng-dev zlib1g-dev libicu-dev scdoc
)
test_packages=(
  libgtest-dev libbenchmark-dev
  xvfb xauth time
  clang-14 libclang-rt-14-dev
  xfonts-base xfonts-75dpi xfonts-unifont unifont fonts-dejavu-core xfonts-utils pcf2bdf
  desktop-file-utils appstream libxml2-utils shared-mime-info lintian man-db dpkg-dev git
  debhelper
)

case ${1:-test} in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: setup.sh run|test" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]})); then
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
