#!/usr/bin/env bash
# Installs what the build needs on a fresh Debian machine; does nothing when all is present.
# With the argument "fuzz", also what the fuzz build needs.
set -euo pipefail

packages=(
  ninja-build
  python3
  nlohmann-json3-dev
  libpugixml-dev
  libcurl4-openssl-dev
  libssl-dev
  libutfcpp-dev
  libcpp-httplib-dev
  libpng-dev
  libsdl2-dev
  libsdl2-mixer-dev
  libfreetype-dev
  libpixman-1-dev
  fonts-wqy-microhei
  xvfb
  xauth
  libxtst-dev
)

# The fuzz build (build.sh -DTM_FUZZ=ON) also needs clang and its sanitizer and libFuzzer runtimes.
if [[ " $* " == *" fuzz "* ]]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
