#!/bin/sh
# What metering costs: vexl95 with four simulated cards and the analog input window open and
# metering (eight meters, a read every 100 ms, a decay step every 40 ms), on the SDL host under a
# private Xvfb without window manager. Prints the CPU seconds per second of vexl95 and of the X
# server, read from /proc/PID/stat over SECONDS. With PERF=1 it then records vexl95 for 10 s with
# perf and prints the functions that take the most time.
# Usage: measure-metering.sh [BIN_DIR] [SECONDS]   (defaults: build/bin, 30)
set -eu
bin=$(cd "${1:-build/bin}" && pwd)
seconds=${2:-30}
for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 77; }
done

work=$(mktemp -d)
fifo=$work/display
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
program=
trap 'kill $program $xvfb 2>/dev/null; sleep 0.2; rm -rf "$work"' EXIT
read -r display <"$fifo"
export DISPLAY=":$display"

export VEXLOR_WINDOWS="$work/WINDOWS" HOME="$work" XDG_DATA_HOME="$work" VEXLOR_HOST=sdl
unset VEXLOR_SCENARIO
"$bin/vexlor-sim" install --cards 4 >/dev/null
# The mixer control window reopens the analog input window, wide enough for all four columns.
printf '[Vexlor]\r\nchkAnalogInputs=1\r\n[Analog Input]\r\nWidth=584\r\n' \
    >"$VEXLOR_WINDOWS/Vexlormix.ini"

"$bin/vexl95" >"$work/log" 2>&1 &
program=$!

# "WxH+X+Y" of a top-level window by name, empty while it does not exist.
geometry() {
    xwininfo -root -tree 2>/dev/null |
        sed -n "s/.*\"$1\".* \([0-9]*x[0-9]*+-*[0-9]*+-*[0-9]*\) .*/\1/p" | head -n 1
}
wait_for() {
    tries=0
    until [ -n "$(geometry "$1")" ]; do
        tries=$((tries + 1))
        [ $tries -lt 150 ] || { echo "no window \"$1\"" >&2; cat "$work/log" >&2; exit 1; }
        sleep 0.1
    done
}

wait_for "Notification area"
tray=$(geometry "Notification area")
x=$(echo "$tray" | sed 's/.*+\(-*[0-9]*\)+-*[0-9]*$/\1/')
y=$(echo "$tray" | sed 's/.*+\(-*[0-9]*\)$/\1/')
xdotool mousemove $((x + 14)) $((y + 13)) sleep 0.2 click --repeat 2 --delay 80 1
wait_for "Analog Input"
sleep 2 # let start-up settle

# utime + stime of a process in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
program_before=$(ticks $program)
xvfb_before=$(ticks $xvfb)
sleep "$seconds"
program_after=$(ticks $program)
xvfb_after=$(ticks $xvfb)
awk -v p=$((program_after - program_before)) -v x=$((xvfb_after - xvfb_before)) \
    -v hz="$hz" -v s="$seconds" 'BEGIN {
        printf "vexl95 metering 4 cards: %.4f CPU seconds per second over %d s\n", p / hz / s, s
        printf "X server:                %.4f CPU seconds per second\n", x / hz / s
    }'

if [ "${PERF:-0}" = 1 ] && command -v perf >/dev/null; then
    perf record -q -F 999 -o "$work/perf.data" -p $program -- sleep 10 2>/dev/null
    perf report -q -i "$work/perf.data" --stdio --sort dso,symbol 2>/dev/null |
        grep '%' | cut -c 1-110 | head -n 30
fi
