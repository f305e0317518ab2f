#!/usr/bin/env bash
# Installs every Debian package the game needs to build, run and be tested.
# Only packages that are missing are installed; apt-get runs as root.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6
  libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev
  libsdl2-dev
  gnome-cards-data
  libgif-dev libsndfile1-dev
  zlib1g-dev
  fonts-dejavu-core fonts-dejavu-extra
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick
  dbus dbus-x11 at-spi2-core python3-pyatspi
  desktop-file-utils appstream
  dpkg-dev file lintian man-db
  python3
  chromium
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
