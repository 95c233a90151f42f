#!/usr/bin/env bash
# What the engine costs on a JACK server with the dummy driver at 64 frames and 48 kHz, four
# simulated cards, a private server, Windows directory and X server of its own:
#   E1  the engine's time per period beside a minimal client copying as many channels, side by
#       side on the same server (engine-bench compare), over SECONDS, ROUNDS times (default 1);
#   E2  the server's xruns over XRUN_SECONDS (default 60) while vexlor-sim engine runs and
#       vexl95 meters the analog and ADAT input and output windows (80 meters) from it; beside
#       them, as the machine's own share, the xruns of the server alone over as long.
# Prints engine-bench's lines: "engine: ... us median", "copy: ...", "ratio: ..." per round, then
# "bare server xruns: N" and "xruns: N".
# Usage: measure-engine.sh [BIN_DIR] [SECONDS]   (defaults: build/bin, 10)
set -euo pipefail
bin=$(cd "${1:-build/bin}" && pwd)
seconds=${2:-10}
xrun_seconds=${XRUN_SECONDS:-60}
for tool in jackd jack_lsp Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 77; }
done

# One test or benchmark JACK server at a time on the machine (see simcard/tests/JackProbe.h).
exec 9>"/tmp/vexlor-jack-$(id -u).lock"
flock 9
work=$(mktemp -d)
server=vexlor-bench
jackd_pid= engine= program= xvfb=
cleanup() {
    kill $program $engine $xvfb 2>/dev/null || true
    wait $program $engine $xvfb 2>/dev/null || true
    [ -z "$jackd_pid" ] || { kill "$jackd_pid" 2>/dev/null; wait "$jackd_pid" 2>/dev/null || true; }
    rm -f /dev/shm/*_"$server"_* 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

export VEXLOR_WINDOWS="$work/WINDOWS" HOME="$work" XDG_DATA_HOME="$work" VEXLOR_HOST=sdl
export JACK_DEFAULT_SERVER=$server JACK_NO_AUDIO_RESERVATION=1
unset VEXLOR_SCENARIO
"$bin/vexlor-sim" install --cards 4 >/dev/null

jackd -n "$server" -d dummy -r 48000 -p 64 >"$work/jackd.log" 2>&1 &
jackd_pid=$!
for _ in $(seq 300); do
    jack_lsp >/dev/null 2>&1 && break
    sleep 0.1
done
jack_lsp >/dev/null 2>&1 || { echo "the JACK server did not start" >&2; cat "$work/jackd.log" >&2; exit 1; }

for _ in $(seq "${ROUNDS:-1}"); do
    "$bin/engine-bench" compare "$seconds"
done
echo "bare server $("$bin/engine-bench" xruns "$xrun_seconds")"

"$bin/vexlor-sim" engine >"$work/engine.log" 2>&1 &
engine=$!

fifo=$work/display
mkfifo "$fifo"
Xvfb -displayfd 3 -noreset -screen 0 2200x1300x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
read -r display <"$fifo"
export DISPLAY=":$display"
log=$work/vexl95.log
. "$(dirname "$0")/../../scripts/lib/metering-windows.sh"
open_metering_windows
open=
for name in "Analog Input" "Analog Output" "ADAT Inputs" "ADAT Outputs"; do
    [ -z "$(geometry "$name")" ] || open="$open, $name"
done
echo "metering: ${open#, }"
"$bin/engine-bench" xruns "$xrun_seconds"
kill -0 $engine 2>/dev/null || { echo "the engine ended:" >&2; cat "$work/engine.log" >&2; exit 1; }
