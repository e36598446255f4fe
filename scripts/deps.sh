#!/usr/bin/env bash
# Installs the Debian packages that the build, the program and the tests need (only missing ones);
# xdg-utils lets the tutor open its PDF reports in the desktop's viewer; qt6-translations-l10n gives
# the dialog buttons and file dialogs the interface language; clang-format checks the house style
# and python3 the encodings of the files (tools/check_encodings.py);
# the CUPS library tells whether a print job was taken, and the printing tests start a print server
# of their own with a PDF queue (the machine's print server is left as it is); openbox is the
# window manager under which the dialogs are tested.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev libqt6svg6 libgl-dev
  libx11-dev libxkbcommon-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-liberation fonts-dejavu-core fonts-urw-base35
  xvfb xauth x11-utils xdotool imagemagick openbox
  qpdf poppler-utils locales xdg-utils
  qt6-translations-l10n
  clang-format python3
  cups cups-client libcups2-dev
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# A comma-decimal locale for the tests that check locale independence.
if ! locale -a 2>/dev/null | grep -qi '^it_IT\.utf8$'; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO sed -i 's/^# *\(it_IT.UTF-8 UTF-8\)/\1/' /etc/locale.gen 2>/dev/null || true
  grep -q '^it_IT.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'it_IT.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null 2>&1 || true
fi
