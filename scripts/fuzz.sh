#!/usr/bin/env bash
# Runs every fuzz target built in BUILD_DIR (default build-fuzz) side by side and prints one line
# per target: "fuzz NAME: N execs, M crashes". FUZZ_SECONDS (default 60) is each target's time;
# FUZZ_RUNS=N instead runs a fixed number of inputs from a fresh corpus with a fixed seed, as the
# test suite does. FUZZ_WORKERS=N (default 1) runs N processes of each target on one corpus.
# Fails when any target crashed, leaked, timed out or ran out of memory.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-fuzz}
[[ $build = /* ]] || build="$root/$build"
seeds="$root/host/fuzz/corpus"
dicts="$root/host/fuzz"
targets=(bridge_message request_path command_arguments quoting_round_trip standin_parser)

max_len() {
  case $1 in
    bridge_message) echo 8192 ;;
    quoting_round_trip) echo 2048 ;;
    *) echo 4096 ;;
  esac
}

# A smaller quarantine than AddressSanitizer's 256 MiB keeps a run from paging in fresh memory on
# every input (a third of its time); a use after free within the last 4 MiB freed is still caught,
# and every input here frees far less than that.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=4:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
for symbolizer in /usr/lib/llvm-16/bin/llvm-symbolizer /usr/bin/llvm-symbolizer; do
  if [[ -x $symbolizer ]]; then export ASAN_SYMBOLIZER_PATH=$symbolizer; break; fi
done

out="$build/fuzz-runs"
rm -rf "$out"
mkdir -p "$out"

run_target() {
  local name=$1 worker=$2 program="$build/fuzz/fuzz_$1"
  local artifacts="$out/$name-artifacts" corpus
  mkdir -p "$artifacts"
  local options=(-timeout=10 -rss_limit_mb=2048 -max_len="$(max_len "$name")"
                 -print_final_stats=1 -artifact_prefix="$artifacts/")
  [[ -f "$dicts/$name.dict" ]] && options+=(-dict="$dicts/$name.dict")
  if [[ -n ${FUZZ_RUNS:-} ]]; then
    corpus="$out/$name-corpus"
    options+=(-runs="$FUZZ_RUNS" -seed="$worker")
  else
    # Long runs keep what they learnt for the next one; workers pick up each other's finds.
    corpus="$build/fuzz-corpus/$name"
    options+=(-max_total_time="${FUZZ_SECONDS:-60}")
  fi
  mkdir -p "$corpus"
  local status=0
  "$program" "${options[@]}" "$corpus" "$seeds/$name" >"$out/$name.$worker.log" 2>&1 || status=$?
  echo "$status" >"$out/$name.$worker.status"
}

workers=${FUZZ_WORKERS:-1}
for name in "${targets[@]}"; do
  [[ -x "$build/fuzz/fuzz_$name" ]] || { echo "no fuzz target $name in $build" >&2; exit 1; }
  for ((worker = 1; worker <= workers; ++worker)); do run_target "$name" "$worker" & done
done
wait

failed=()
for name in "${targets[@]}"; do
  execs=0
  status=0
  for ((worker = 1; worker <= workers; ++worker)); do
    log="$out/$name.$worker.log"
    count=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$' ||
            true)
    # A run cut short reports no final count; its last status line has one.
    [[ -n $count ]] || count=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#' || true)
    execs=$((execs + ${count:-0}))
    worker_status=$(cat "$out/$name.$worker.status")
    ((worker_status == 0)) || status=$worker_status
  done
  crashes=$(find "$out/$name-artifacts" -type f \
            \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) |
            wc -l)
  echo "fuzz $name: $execs execs, $crashes crashes"
  if ((status != 0 || crashes != 0)); then failed+=("$name"); fi
done

if ((${#failed[@]})); then
  for name in "${failed[@]}"; do
    for log in "$out/$name".*.log; do
      echo "=== $name, from $log:"
      grep -v -E '^#[0-9]+' "$log" | tail -n 40
    done
  done
  echo "failed fuzz targets: ${failed[*]}"
  exit 1
fi
