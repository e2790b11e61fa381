#!/usr/bin/env bash
# Installs what building, running and testing need on a fresh Debian machine. Idempotent, and
# quick when everything is already there: apt runs only for packages that are missing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config clang-format
  nlohmann-json3-dev libbrotli-dev libgtk-3-dev libwebkit2gtk-4.1-dev libsecret-1-dev
  libsoup-3.0-dev libglib2.0-dev libssl-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  # the fuzz targets: clang with libFuzzer and the sanitizer runtimes (16, whose compiler has
  # what the standard library's std::source_location needs)
  clang-16 libclang-rt-16-dev
  # running and testing the window, the keyring and the browser journeys
  gnome-keyring libsecret-tools dbus dbus-x11 xvfb xauth xdotool x11-utils imagemagick
  bubblewrap xdg-dbus-proxy
  webkit2gtk-driver chromium fonts-dejavu-core fonts-noto-color-emoji fonts-symbola fonts-wqy-microhei at-spi2-core
  # the Windows build of the command layer, tested under Wine
  g++-mingw-w64-x86-64-posix wine64 wine
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  # Another apt (an unattended upgrade, a first-boot job) may hold the lock for a while.
  for _ in $(seq 1 120); do
    if ! fuser /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock >/dev/null 2>&1; then break; fi
    sleep 2
  done
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq -o DPkg::Lock::Timeout=300
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 \
    "${missing[@]}"
fi
