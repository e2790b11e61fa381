#!/usr/bin/env bash
# The real program under a display: the window "VPN Nimo" opens with an inner area of
# 1280 x 800, refuses to shrink below 900 x 650, carries the 32 x 32 icon, and closing it ends
# the process with exit code 0.
set -uo pipefail
app=$1 close_request=$2
fail=0
check() {  # DESCRIPTION ACTUAL EXPECTED
  if [[ "$2" != "$3" ]]; then echo "$1: got '$2', expected '$3'"; fail=1; fi
}

"$app" 2>"$HOME/app.err" &
pid=$!
# Tests share one display: find this process's own window.
wid=$(timeout 30 xdotool search --sync --all --pid "$pid" --name '^VPN Nimo$' | head -1)
if [[ -z "$wid" ]]; then
  echo "no window titled 'VPN Nimo' appeared"; cat "$HOME/app.err"; kill "$pid"; exit 1
fi
geometry() { xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
check "initial inner size" "$(geometry)" "1280x800"
check "title" "$(xprop -id "$wid" _NET_WM_NAME | sed 's/.*= //')" '"VPN Nimo"'
hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
check "minimum size hint" "$(grep -o 'minimum size: [0-9]* by [0-9]*' <<<"$hints")" \
      "minimum size: 900 by 650"
check "window icon" "$(xprop -id "$wid" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | head -1)" \
      "Icon (32 x 32)"

xdotool windowsize "$wid" 500 400
sleep 1
check "size after shrinking to 500x400" "$(geometry)" "900x650"
xdotool windowsize "$wid" 1000 700
sleep 1
check "size after resizing to 1000x700" "$(geometry)" "1000x700"

"$close_request" "$wid"
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  echo "the program did not end after its window was closed"; kill "$pid"; fail=1
fi
wait "$pid"
check "exit code after closing the window" "$?" "0"
[[ $fail -eq 0 ]] || { echo "--- standard error:"; cat "$HOME/app.err"; }
exit $fail
