#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and makes its sample data with.
# Idempotent: when every package is already there it only checks and returns.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ clang lld pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libjpeg62-turbo-dev zlib1g-dev libimgui-dev libenet-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libclang-rt-14-dev
  python3 python3-pil python3-shapely python3-networkx imagemagick netpbm libjpeg-turbo-progs sox
  xvfb xauth libxtst6
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
