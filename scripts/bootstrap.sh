#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing (quietly) when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libbullet-dev librecast-dev libsqlite3-dev sqlite3
  libsdl2-dev libimgui-dev libstb-dev libglm-dev libgl-dev libgl1-mesa-dri
  nlohmann-json3-dev libtinygltf-dev libgtest-dev libgmock-dev libbenchmark-dev libcsv-dev
  fonts-wqy-microhei python3
  xvfb xdotool x11-apps
)
# The fuzz target needs clang with libFuzzer; optional.
[ "${HOLDLINE_FUZZ:-0}" = 1 ] && PACKAGES+=(clang-14)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "bootstrap: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
