#!/usr/bin/env bash
# Draws the application icon and writes the five bundle icons plus the raw 32 x 32 RGBA
# window icon that is compiled into the program. Run by hand after changing the artwork;
# the outputs are committed.
set -euo pipefail
cd "$(dirname "$0")"
draw() {  # SIZE OUT
  local s=$1 out=$2
  convert -size 256x256 xc:none \
    -fill '#2058c8' -draw 'roundrectangle 8,8 247,247 56,56' \
    -fill '#ffffff' -draw "path 'M128,40 L200,68 L200,124 C200,170 170,204 128,220 C86,204 56,170 56,124 L56,68 Z'" \
    -fill '#2f80ed' -draw "path 'M128,62 L180,82 L180,124 C180,158 160,184 128,198 C96,184 76,158 76,124 L76,82 Z'" \
    -fill none -stroke '#ffffff' -strokewidth 18 -draw "path 'M98,150 L98,118 A30,30 0 0,1 158,118 L158,150'" \
    -resize "${s}x${s}" "$out"
}
draw 32 PNG32:32x32.png
draw 128 PNG32:128x128.png
draw 256 PNG32:128x128@2x.png
for s in 16 32 48 64 128 256; do draw "$s" "PNG32:/tmp/nimo-icon-$s.png"; done
convert /tmp/nimo-icon-{16,32,48,64,128,256}.png icon.ico
# An .icns file is "icns", its length, then typed entries; ic07/ic08 hold 128/256-pixel PNGs.
perl -e 'local $/; my $out = "";
  for (["ic07", $ARGV[0]], ["ic08", $ARGV[1]]) {
    open my $f, "<:raw", $_->[1] or die; my $png = <$f>;
    $out .= $_->[0] . pack("N", 8 + length $png) . $png }
  binmode STDOUT; print "icns" . pack("N", 8 + length $out) . $out' \
  /tmp/nimo-icon-128.png /tmp/nimo-icon-256.png > icon.icns
rm -f /tmp/nimo-icon-*.png
convert 32x32.png -depth 8 rgba:../context/src/config/window_icon.rgba
