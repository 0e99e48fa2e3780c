#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture: the built program under a private Xvfb draws
# a small scene from a start-up script (sand, water in a glass basin, lava, burning coal), and
# the window is cut out of the screen once it has run for a few seconds.
# Usage: docs/make-screenshot.sh [PROGRAM]   (default: build/src/vantorel)
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(readlink -f "${1:-build/src/vantorel}")
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$scratch"' EXIT

# Solid edges, so the sand heaps up; the first start's install prompt already answered.
echo '{"InstallCheck": true, "Simulation": {"EdgeMode": "1"}}' >"$scratch/vantorel.pref"
cat >"$scratch/autorun.lua" <<'LUA'
local e = elem
sim.createBox(20, 280, 160, 379, e.DEFAULT_PT_SAND)
sim.createBox(60, 40, 120, 90, e.DEFAULT_PT_SAND)
sim.createBox(230, 250, 234, 379, e.DEFAULT_PT_GLAS)
sim.createBox(376, 250, 380, 379, e.DEFAULT_PT_GLAS)
sim.createBox(235, 300, 375, 379, e.DEFAULT_PT_WATR)
sim.createBox(290, 150, 320, 170, e.DEFAULT_PT_SAND)
sim.createBox(180, 120, 200, 135, e.DEFAULT_PT_LAVA)
sim.createBox(440, 330, 570, 379, e.DEFAULT_PT_COAL)
sim.createBox(470, 326, 540, 329, e.DEFAULT_PT_FIRE)
LUA

Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$scratch/display" 2>/dev/null &
while [ ! -s "$scratch/display" ]; do sleep 0.1; done
export DISPLAY=:$(head -n 1 "$scratch/display")
"$program" ddir "$scratch" >/dev/null 2>&1 &
until window=$(xdotool search --name '^Vantorel$' 2>/dev/null | head -n 1) && [ -n "$window" ]; do sleep 0.1; done
sleep 1
xdotool key F1 # the help text off
xdotool mousemove 1000 700 # the pointer (and its brush outline) off the window
sleep 5
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -depth 8 "PNG8:$scratch/shot.png"
cp "$scratch/shot.png" docs/screenshot.png
echo "docs/screenshot.png: $(identify -format '%wx%h' docs/screenshot.png), $(stat -c %s docs/screenshot.png) bytes"
