#!/usr/bin/env bash
# End-to-end journeys: Chromium through the browser harness (the embedded front end, the page
# scripts and the real command layer over HTTP), then the application's own window under Xvfb
# driven by WebKitWebDriver, from a test build that allows automation. Everything runs inside a
# private test session. Prints "N passed, N failed" and fails when any journey failed.
set -uo pipefail
cd "$(dirname "$0")/.."
export NG_CLI_ANALYTICS=false

build=${NIMO_BUILD_DIR:-build}
automation_build=${NIMO_AUTOMATION_BUILD_DIR:-build/automation}
output=${NIMO_TEST_OUTPUT:-build/test-output}
export NIMO_BUILD_DIR=$(realpath "$build") NIMO_TEST_OUTPUT=$(realpath -m "$output")
export NIMO_AUTOMATION_BUILD_DIR=$(realpath -m "$automation_build")

if [[ ! -x "$NIMO_BUILD_DIR/bin/vpn-nimo-browser-harness" ]]; then
  echo "no browser harness in $NIMO_BUILD_DIR/bin; run \`make build\` first" >&2
  exit 1
fi
if [[ ! -d web/node_modules ]]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error) || exit 1
fi

echo "--- test build with automation allowed ($automation_build)"
cmake -S . -B "$automation_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVPN_NIMO_PROFILE="${PROFILE:-local}" -DVPN_NIMO_AUTOMATION=ON -DVPN_NIMO_BENCHMARKS=OFF \
  >/dev/null || exit 1
cmake --build "$automation_build" --target vpn-nimo nimo_powershell_standin || exit 1

rm -rf "$NIMO_TEST_OUTPUT/screenshots"
mkdir -p "$NIMO_TEST_OUTPUT"
log="$NIMO_TEST_OUTPUT/journeys.tap"
: >"$log"

journeys() {
  scripts/test-session.sh node --test --test-concurrency=1 --test-reporter=tap "$@" 2>&1 |
    tee -a "$log"
}

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

echo "--- Chromium through the browser harness"
journeys web/e2e/journeys/*.test.mjs

echo "--- the application window through WebKitWebDriver"
# The program calls the service address it was built with (port 8642 of the local profile).
# When something else holds that port here, the window journey gets a network of its own.
if port_in_use 8642 && command -v ip >/dev/null && unshare -rn true 2>/dev/null; then
  echo "port 8642 is taken; the window journey runs in a private network namespace"
  unshare -rn bash -c 'ip link set lo up && "$@"' bash \
    scripts/test-session.sh node --test --test-reporter=tap web/e2e/window/*.test.mjs 2>&1 |
    tee -a "$log"
else
  journeys web/e2e/window/*.test.mjs
fi

# Benchmarks only on request (NIMO_JOURNEY_BENCH=1): numbers, never a pass or a failure.
if [[ "${NIMO_JOURNEY_BENCH:-}" == 1 ]]; then
  echo "--- benchmarks (numbers only)"
  # Each one runs even when an earlier one could not finish.
  bench="node web/e2e/bench/page-bytes.bench.mjs; node web/e2e/bench/window-startup.bench.mjs"
  bench+="; node web/e2e/bench/cold-start.bench.mjs; node web/e2e/bench/window-memory.bench.mjs"
  if port_in_use 8642 && command -v ip >/dev/null && unshare -rn true 2>/dev/null; then
    unshare -rn bash -c "ip link set lo up && scripts/test-session.sh bash -c '$bench'"
  else
    scripts/test-session.sh bash -c "$bench"
  fi 2>&1 | grep -v -e '^dbus-daemon' -e 'SpiRegistry' | tee "$NIMO_TEST_OUTPUT/journeys-bench.txt"
fi

passed=$(awk '/^# pass /{n += $3} END {print n + 0}' "$log")
failed=$(awk '/^# fail /{n += $3} END {print n + 0}' "$log")
# A run that died before its summary counts as a failure.
runs=$(grep -c '^# pass ' "$log")
if ((runs < 2)); then failed=$((failed + 2 - runs)); fi
echo "$passed passed, $failed failed"
((failed == 0))
