#!/usr/bin/env bash
# Installs the Debian packages one role of the project needs; only packages
# that are missing are installed, and apt-get runs as root (or through sudo).
#
#   scripts/deps.sh [ROLE]          install ROLE's packages (default: test)
#   scripts/deps.sh --list ROLE     print ROLE's packages on one line
#
# Roles, each including the one before it:
#   play  building and running the game, the analyzer and the features module
#   test  the tests, the sanitizer builds and the Debian package's checks
#   docs  the screenshot and help-rendering scripts (a browser, a window
#         manager, PDF pages to pictures)
set -euo pipefail

PLAY=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6
  libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev
  libsdl2-dev
  gnome-cards-data
  libgif-dev libsndfile1-dev
  zlib1g-dev
  fonts-dejavu-core fonts-dejavu-extra
)
TEST=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick
  dbus dbus-x11 at-spi2-core python3-pyatspi
  desktop-file-utils appstream
  dpkg-dev file lintian man-db
  python3
)
DOCS=(
  chromium
  openbox
  poppler-utils
)

packages_of() {
  case "$1" in
    play) echo "${PLAY[*]}" ;;
    test) echo "${PLAY[*]} ${TEST[*]}" ;;
    docs) echo "${PLAY[*]} ${TEST[*]} ${DOCS[*]}" ;;
    *) echo "scripts/deps.sh: unknown role '$1' (play, test or docs)" >&2; return 2 ;;
  esac
}

if [ "${1:-}" = "--list" ]; then
  [ $# -eq 2 ] || { echo "usage: scripts/deps.sh --list ROLE" >&2; exit 2; }
  packages_of "$2"
  exit 0
fi
[ $# -le 1 ] || { echo "usage: scripts/deps.sh [ROLE] | --list ROLE" >&2; exit 2; }
read -r -a wanted <<<"$(packages_of "${1:-test}")"

missing=()
for p in "${wanted[@]}"; do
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
