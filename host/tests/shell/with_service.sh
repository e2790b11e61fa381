#!/usr/bin/env bash
# Runs a command with the service stand-in listening on a free loopback port; its address is
# in NIMO_TEST_SERVICE_URL.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../../.." && pwd)
log=$(mktemp)
node "$repo/standin/service/server.mjs" --port 0 >"$log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 1 100); do
  grep -q '^listening on ' "$log" && break
  kill -0 $pid 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.1
done
NIMO_TEST_SERVICE_URL=$(grep -m1 -o 'http://[^ ]*' "$log")
export NIMO_TEST_SERVICE_URL
"$@"
