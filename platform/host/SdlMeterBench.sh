#!/bin/sh
# Runs sdl-meter-bench under a private Xvfb (no window manager) for partial and for full
# repaint, and prints the CPU seconds per second of the program and of the X server.
# Usage: SdlMeterBench.sh BIN_DIR [SECONDS]
set -eu
bin=${1:?usage: SdlMeterBench.sh BIN_DIR [SECONDS]}
seconds=${2:-10}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 77; }

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$fifo"' EXIT
read -r display <"$fifo"
export DISPLAY=":$display"

# utime + stime of a process in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

for mode in partial full; do
    before=$(ticks $xvfb)
    "$bin/sdl-meter-bench" "$mode" "$seconds"
    after=$(ticks $xvfb)
    awk -v d=$((after - before)) -v hz="$hz" -v s="$seconds" -v m="$mode" \
        'BEGIN { printf "%s repaint: X server %.4f CPU seconds per second\n", m, d / hz / s }'
done
