#!/usr/bin/env bash
# The body of `make run`: starts the service stand-in, then the app from build/bin/. With a
# display the app runs until its window is closed. Without one it runs under Xvfb: once the page
# has had time to draw, a screenshot is saved, its path printed, and everything is stopped.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
app="$build_dir/bin/vpn-nimo"
run_dir="$build_dir/run"
mkdir -p "$run_dir"
[[ -x "$app" ]] || { echo "no program at $app; run make build" >&2; exit 1; }

standin_pid=
stop_standin() { [[ -z "$standin_pid" ]] || kill "$standin_pid" 2>/dev/null || true; }
trap stop_standin EXIT

if [[ -f standin/service/server.mjs ]]; then
  node standin/service/server.mjs >"$run_dir/service.log" 2>&1 &
  standin_pid=$!
  for _ in $(seq 1 100); do
    grep -q '^listening on ' "$run_dir/service.log" && break
    if ! kill -0 "$standin_pid" 2>/dev/null; then
      standin_pid=
      if grep -q EADDRINUSE "$run_dir/service.log"; then
        echo "the service port is taken; using the service already listening there"
        break
      fi
      cat "$run_dir/service.log" >&2
      exit 1
    fi
    sleep 0.1
  done
  [[ -z "$standin_pid" ]] ||
    echo "service stand-in: $(grep -m1 '^listening on ' "$run_dir/service.log" || echo 'not ready')"
else
  echo "no service stand-in yet (standin/service/server.mjs); the app starts without it"
fi

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -z "${NIMO_RUN_HEADLESS:-}" ]]; then
  status=0
  "$app" || status=$?
  exit "$status"
fi

# No display: one private Xvfb server for the app, a screenshot, then stop.
screenshot="$run_dir/screenshot.png"
rm -f "$screenshot"
xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" bash -c '
  set -uo pipefail
  app=$1 screenshot=$2 log=$3
  "$app" >"$log" 2>&1 &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --all --pid $pid --name "^VPN Nimo$" | head -1)
  if [[ -z "$wid" ]]; then echo "the window did not open" >&2; cat "$log" >&2; kill $pid; exit 1; fi
  sleep "${NIMO_RUN_SETTLE_SECONDS:-6}"   # the page boots and draws its first screen
  import -window root "$screenshot"
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
  exit 0
' run "$app" "$screenshot" "$run_dir/app.log"
echo "screenshot: $(realpath "$screenshot")"
