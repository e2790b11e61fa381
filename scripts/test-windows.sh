#!/usr/bin/env bash
# Cross-builds the Windows command layer with mingw-w64 and runs its tests under Wine, in a Wine
# prefix of its own that is made afresh for every run (no Mono or Gecko prompts, no debugger).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=$(realpath -m "${BUILD_DIR:-build-windows}")
jobs=${JOBS:-$(nproc)}

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DVPN_NIMO_PROFILE="${PROFILE:-local}" \
  -DVPN_NIMO_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j "$jobs"

export WINEPREFIX="$build_dir/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
export WINEARCH=win64
stop_wine() { wineserver -k >/dev/null 2>&1 || true; }
# A server left over from an interrupted run would still hold the old prefix.
stop_wine
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
trap stop_wine EXIT

# One server for the whole run; without it every test program waits for the server to linger
# out. It is started first so that Wine's background programs, which the set-up starts, run
# under it with their output going nowhere: started by a test instead, they would hold that
# test's output pipe open.
wineserver -p
wineboot --init >/dev/null 2>&1
winecfg -v win10 >/dev/null 2>&1
# The link opener starts rundll32.exe from the system folder only, so the stand-in takes the place
# of Wine's own there (the set-up above still had Wine's); the copy beside the tests shows that no
# other folder is looked at. Without the override Wine would run its built-in rundll32 instead.
cp "$build_dir/bin/rundll32.exe" "$WINEPREFIX/drive_c/windows/system32/rundll32.exe"
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;rundll32.exe=n"

ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" "$@"
