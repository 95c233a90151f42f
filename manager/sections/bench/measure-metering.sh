#!/bin/sh
# What metering costs: vexl95 with four simulated cards and every metering section window that
# this build has (analog input, analog output, ADAT inputs, ADAT outputs: 8 + 8 + 32 + 32 meters)
# open side by side and metering, on the SDL host under a private Xvfb without window manager.
#
# Prints, over SECONDS:
# - the CPU seconds per second of vexl95 and of the X server, read from /proc/PID/stat;
# - the segment changes per second (a uprobe on the segment's colour change, counted by perf for
#   10 s after the CPU measurement; needs perf and the right to add probes, usually root);
# - the CPU cost per segment change of vexl95 and X together, beside that of the bare pixel push
#   (sdl-meter-bench partial, run under the same X server afterwards), and their ratio.
# With PERF=1 it also records vexl95 for 10 s with perf and prints the functions that take the
# most time.
# Also prints the resident memory of vexl95 with the windows open, and by kind of mapping.
# CARDS=N installs N cards instead of four; SAMPLE_SECONDS sets how long the segment changes are
# counted and the bare push runs (default 10). SCALE=N shows everything N times as large
# (VEXLOR_SCALE) on a screen N times as large, beside the bare push of the same enlarged segments.
# Usage: [XVFB_DISPLAY=N] measure-metering.sh [BIN_DIR] [SECONDS]   (defaults: build/bin, 30)
set -eu
bin=$(cd "${1:-build/bin}" && pwd)
seconds=${2:-30}
cards=${CARDS:-4}
sample=${SAMPLE_SECONDS:-10}
scale=${SCALE:-1}
screen=$((2200 * scale))x$((1300 * scale))x24
for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 77; }
done

work=$(mktemp -d)
fifo=$work/display
mkfifo "$fifo"
# XVFB_DISPLAY=N runs the X server as display :N; otherwise it picks a free one.
if [ -n "${XVFB_DISPLAY:-}" ]; then
    Xvfb ":$XVFB_DISPLAY" -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp 3>"$fifo" 2>/dev/null &
else
    Xvfb -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp 3>"$fifo" 2>/dev/null &
fi
xvfb=$!
program=
probe=
cleanup() {
    [ -z "$probe" ] || perf probe -q -d "$probe" 2>/dev/null || true
    kill $program $xvfb 2>/dev/null || true
    # The X server's display number is free again once it has ended.
    wait $program $xvfb 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM
read -r display <"$fifo"
export DISPLAY=":$display"

export VEXLOR_WINDOWS="$work/WINDOWS" HOME="$work" XDG_DATA_HOME="$work" VEXLOR_HOST=sdl \
    VEXLOR_SCALE="$scale" DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
unset VEXLOR_SCENARIO
"$bin/vexlor-sim" install --cards "$cards" >/dev/null
log=$work/log
. "$(dirname "$0")/../../../scripts/lib/metering-windows.sh"
open_metering_windows

meters=0
open=
for window in "Analog Input:8" "Analog Output:8" "ADAT Inputs:32" "ADAT Outputs:32"; do
    name=${window%:*}
    if [ -n "$(geometry "$name")" ]; then
        meters=$((meters + ${window##*:}))
        open="$open, $name"
    fi
done
echo "open with $cards cards: ${open#, } ($meters meters)"

# utime + stime of a process in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
program_before=$(ticks $program)
xvfb_before=$(ticks $xvfb)
sleep "$seconds"
program_after=$(ticks $program)
xvfb_after=$(ticks $xvfb)
program_cpu=$(awk -v t=$((program_after - program_before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%.5f", t / hz / s }')
xvfb_cpu=$(awk -v t=$((xvfb_after - xvfb_before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%.5f", t / hz / s }')
awk -v p="$program_cpu" -v x="$xvfb_cpu" -v s="$seconds" 'BEGIN {
    printf "vexl95:   %.4f CPU seconds per second over %d s\n", p, s
    printf "X server: %.4f CPU seconds per second\n", x
    printf "together: %.2f %% of one core\n", (p + x) * 100
}'
awk '$1 == "VmRSS:" { printf "resident memory: %.1f MB\n", $2 / 1024 }' "/proc/$program/status"
# Where it is, by kind of mapping: the window images shared with the X server, the heap, other
# anonymous memory (thread stacks, large blocks), the program's and the libraries' files (the
# part that other processes map too, and the part written by relocation), the rest.
awk '
/^[0-9a-f]+-[0-9a-f]+ / {
    name = NF >= 6 ? $6 : ""
    kind = name ~ /^\/SYSV/ ? "images" : name == "[heap]" ? "heap" : \
        name == "" || name == "[stack]" ? "anon" : name ~ /^\// && name !~ /^\/dev\/shm\// ? "file" : "other"
}
$1 == "Rss:" { kb[kind] += $2 }
$1 == "Shared_Clean:" || $1 == "Shared_Dirty:" { if (kind == "file") shared += $2 }
$1 == "Private_Dirty:" { if (kind == "file") dirty += $2 }
END {
    printf "resident memory by kind (MB): window images %.1f, heap %.1f, other anonymous %.1f, " \
        "files %.1f (%.1f of them mapped by other processes too, %.1f relocated), other %.1f\n", \
        kb["images"] / 1024, kb["heap"] / 1024, kb["anon"] / 1024, kb["file"] / 1024, \
        shared / 1024, dirty / 1024, kb["other"] / 1024
}' "/proc/$program/smaps"

# Segment changes: every change of a segment's state sets its colour, and nothing else in the
# section windows does once they are open.
changes=
if command -v perf >/dev/null &&
    perf probe -q -x "$bin/vexl95" -a "vexlbench$$:segment=_ZN3vcl6TShape13SetBrushColorEi" \
        2>/dev/null; then
    probe="vexlbench$$:segment"
    count=$(perf stat -x, -e "$probe" -p $program -- sleep "$sample" 2>&1 >/dev/null |
        awk -F, -v e="$probe" '$3 == e { print $1 }')
    perf probe -q -d "$probe" 2>/dev/null || true
    probe=
    changes=$(awk -v c="${count:-0}" -v s="$sample" 'BEGIN { printf "%.0f", c / s }')
    echo "segment changes: $changes per second (counted over $sample s)"
else
    echo "segment changes: not counted (perf cannot add a probe here)"
fi

if [ "${PERF:-0}" = 1 ] && command -v perf >/dev/null; then
    perf record -q -F 999 -o "$work/perf.data" -p $program -- sleep 10 2>/dev/null
    perf report -q -i "$work/perf.data" --stdio --sort dso,symbol 2>/dev/null |
        grep '%' | cut -c 1-110 | head -n 30
fi

kill $program 2>/dev/null || true
wait $program 2>/dev/null || true
program=

# The bare pixel push under the same X server: only the segments that change are painted and
# pushed.
[ -x "$bin/sdl-meter-bench" ] || { echo "no sdl-meter-bench in $bin" >&2; exit 0; }
xvfb_before=$(ticks $xvfb)
bench=$("$bin/sdl-meter-bench" partial "$sample" "$scale")
xvfb_after=$(ticks $xvfb)
echo "bare push: $bench"
bench_cpu=$(echo "$bench" | sed -n 's/.*, \([0-9.]*\) CPU seconds per second.*/\1/p')
bench_changes=$(echo "$bench" | sed -n 's/.*, \([0-9]*\) segment changes per second.*/\1/p')
awk -v b="$bench_cpu" -v n="$bench_changes" -v t=$((xvfb_after - xvfb_before)) -v hz="$hz" \
    -v p="$program_cpu" -v x="$xvfb_cpu" -v c="${changes:-0}" -v s="$sample" 'BEGIN {
    bx = t / hz / s
    bare = (b + bx) / n * 1e6
    printf "bare push: X server %.4f CPU seconds per second; %.2f us per segment change\n", bx, bare
    if (c > 0) {
        cost = (p + x) / c * 1e6
        printf "vexl95 and X: %.2f us per segment change, %.2f times the bare push\n", cost, cost / bare
    }
}'
