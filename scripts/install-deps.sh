#!/usr/bin/env bash
# Installs the Debian packages the game builds, runs and tests with. Needs root or sudo.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libbox2d-dev nlohmann-json3-dev
    libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libfreetype-dev libharfbuzz-dev libfribidi-dev libunistring-dev
    fonts-dejavu-core fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji iso-codes iso-flags-png-320x240
    jq python3
    xvfb xauth xdotool imagemagick clang-format
    clang-14 libclang-rt-14-dev
)

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi

"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${packages[@]}"
