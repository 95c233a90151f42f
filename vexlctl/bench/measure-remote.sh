#!/usr/bin/env bash
# What vexlctl serve costs, four simulated cards in a Windows directory of its own:
#   R1  from an OSC message to the changed setting in the driver: median and 99th percentile
#       over COUNT (default 1000) messages (remote-bench), the last value then checked with
#       vexlctl show;
#       the server's CPU (from /proc/PID/stat) over SECONDS while 4 clients watch the meters of
#       the 4 cards: 4 headless chromium pages on / when /usr/bin/chromium exists, otherwise 4
#       "curl -N" on /api/meters (REMOTE_CLIENTS=chromium|curl chooses).
# Prints "osc: ... ms median, ... ms p99 ...", "clients: 4 KIND", the number of connections the
# clients hold, and "server cpu: P % of one core over S s".
# Usage: measure-remote.sh [BIN_DIR] [SECONDS]   (defaults: build/bin, 20)
set -euo pipefail
bin=$(cd "${1:-build/bin}" && pwd)
seconds=${2:-20}
count=${COUNT:-1000}
for program in vexlctl vexlor-sim remote-bench; do
    [ -x "$bin/$program" ] || { echo "no $program in $bin" >&2; exit 1; }
done
command -v curl >/dev/null || { echo "curl is not installed" >&2; exit 77; }
clients=${REMOTE_CLIENTS:-}
if [ -z "$clients" ]; then
    if [ -x /usr/bin/chromium ]; then clients=chromium; else clients=curl; fi
fi

work=$(mktemp -d)
server=
watchers=()
cleanup() {
    kill "${watchers[@]}" $server 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

export VEXLOR_WINDOWS="$work/WINDOWS" HOME="$work" XDG_DATA_HOME="$work"
"$bin/vexlor-sim" install --cards 4 >/dev/null

"$bin/vexlctl" serve --http 127.0.0.1:0 --osc 0 >"$work/serve.log" 2>&1 &
server=$!
for _ in $(seq 600); do
    grep -q "OSC on UDP port" "$work/serve.log" && break
    kill -0 "$server" 2>/dev/null || { cat "$work/serve.log" >&2; exit 1; }
    sleep 0.1
done
url=$(sed -n 's|^serving the cards on \(http://[^ ]*\).*|\1|p' "$work/serve.log")
osc=$(sed -n 's/^taking OSC on UDP port //p' "$work/serve.log")

"$bin/remote-bench" "$osc" "$count"
# The last message set (count-1) % 81 half-decibel steps above -20 dB.
expected=$(awk -v n="$count" 'BEGIN { printf "%.1f dB", ((n - 1) % 81) * 0.5 - 20 }')
shown=$("$bin/vexlctl" show --card 1 | sed -n 's/^  ain.gain.left = .*(\(.*\))$/\1/p')
[ "${shown#+}" = "$expected" ] ||
    { echo "the driver holds ain.gain.left $shown, not $expected" >&2; exit 1; }

for i in 1 2 3 4; do
    if [ "$clients" = chromium ]; then
        /usr/bin/chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
            --disable-background-networking --disable-component-update --disable-sync \
            --user-data-dir="$work/chromium$i" "$url" >"$work/chromium$i.log" 2>&1 &
    else
        curl -s -N "${url}api/meters" >/dev/null &
    fi
    watchers+=($!)
done
echo "clients: 4 $clients"
# Time to settle (a browser starting), then the server's CPU over the interval.
sleep 5
port=${url##*:}
port=${port%/}
echo "connections to the server: $(ss -tnH state established "( sport = :$port )" | wc -l)"
ticks() { awk '{ print $14 + $15 }' "/proc/$server/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
start=$(date +%s.%N)
sleep "$seconds"
after=$(ticks)
end=$(date +%s.%N)
awk -v t=$((after - before)) -v hz="$hz" -v a="$start" -v b="$end" \
    'BEGIN { printf "server cpu: %.2f %% of one core over %.1f s\n", t / hz / (b - a) * 100, b - a }'
