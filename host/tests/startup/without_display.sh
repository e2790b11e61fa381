#!/usr/bin/env bash
# Without a display the program cannot build its application: exit code 101, and standard
# error names the failing thread, the step's source position and the reason.
set -uo pipefail
app=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$(mktemp -d)" "$app" 2>"$err"
status=$?
fail=0
[[ $status -eq 101 ]] || { echo "exit code $status, expected 101"; fail=1; }
for expected in "thread 'main' failed at host/src/startup/" \
                "error while running the application: " "cannot open display"; do
  grep -qF "$expected" "$err" || { echo "standard error lacks: $expected"; fail=1; }
done
[[ $fail -eq 0 ]] || { echo "--- standard error:"; cat "$err"; }
exit $fail
