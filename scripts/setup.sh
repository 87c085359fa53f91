#!/usr/bin/env bash
# Installs what is missing from Debian's packages, then configures and builds Velnor
# into build/. Safe to run again: it installs nothing that is already there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

packages=(
    cmake gcc g++ make pkgconf
    qt6-base-dev qt6-webengine-dev libqt6webenginecore6-bin qt6-qpa-plugins libgl-dev libxcb1-dev
    libgumbo-dev libgtest-dev
    xvfb xauth xterm iproute2 poppler-utils x11-utils xdotool openbox
    at-spi2-core dbus python3-pyatspi
    orca speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins libao4 espeak-ng gir1.2-gtk-3.0 python3-gi gdb
    fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra fonts-freefont-ttf fontconfig
    desktop-file-utils appstream libglib2.0-bin file dpkg-dev groff-base
)
"$top/scripts/ensure-packages.sh" "${packages[@]}"

cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE="${VELNOR_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$top/build" --parallel "$(nproc)"
