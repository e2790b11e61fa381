#!/usr/bin/env bash
# The window icon compiled into the program is the pixels of icons/32x32.png.
set -euo pipefail
cmp <(convert "$1" -depth 8 rgba:-) "$2"
