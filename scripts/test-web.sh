#!/usr/bin/env bash
# Web tests: the Angular unit tests (every spec under web/src), the bridge adapter and the service
# stand-in as a page meets them in Chromium, the stand-in's own tests, and the check that both
# halves were built from the same service profile. Every suite runs; the script fails if any did.
set -uo pipefail
cd "$(dirname "$0")/.."
export NG_CLI_ANALYTICS=false

if [[ ! -d web/node_modules ]]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error) || exit 1
fi

failed=()
run() {
  local name=$1
  shift
  echo "--- $name"
  "$@" || failed+=("$name")
}

run "angular unit tests" bash -c 'cd web && npm test --silent'
run "bridge adapter in chromium" node --test web/tests/adapter/*.test.mjs
run "built theme" node --test web/tests/theme/*.test.mjs
run "service stand-in" node --test standin/service/test/*.test.mjs
run "shared service settings" node --test web/scripts/shared-settings.test.mjs
run "bundle slimming" node --test web/scripts/slim-bundles.test.mjs

if ((${#failed[@]})); then
  echo "failed web suites: ${failed[*]}"
  exit 1
fi
echo "web tests passed"
