#!/usr/bin/env bash
# Runs a command with a display and a throw-away home: the session's own when there is one,
# otherwise a private Xvfb server.
set -euo pipefail
home=$(mktemp -d /tmp/nimo-window-test.XXXXXX)
trap 'sleep 0.2; rm -rf "$home" 2>/dev/null || true' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
export XDG_CONFIG_HOME="$home/config" NO_AT_BRIDGE=1 MESA_SHADER_CACHE_DISABLE=true
if [[ -n "${DISPLAY:-}" ]]; then
  "$@"
else
  xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" "$@"
fi
