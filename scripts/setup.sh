#!/usr/bin/env bash
# Installs what Overhawk needs on Debian 12 (only what is missing), then configures and builds.
# Usage: scripts/setup.sh [preset]   (preset: release (default), debug, asan)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"

packages=(
  build-essential cmake ninja-build pkg-config clang
  libglm-dev libbullet-dev libspdlog-dev libfmt-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libfribidi-dev libharfbuzz-dev libfreetype-dev fonts-noto-core
  libcurl4-openssl-dev libssl-dev zlib1g-dev libcpp-httplib-dev
  xvfb xauth libgl1-mesa-dri
  clang-format clang-tidy python3
  libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f "build/$preset/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset" -j "${JOBS:-$(nproc)}"
