# Sourced by the measuring scripts (POSIX sh): starts vexl95 on the X display in $DISPLAY and
# opens, through the tray icon and the mixer control window, the four metering windows side by
# side: analog input, analog output, ADAT inputs, ADAT outputs (a window this build does not have
# leaves its box unchecked).
# Needs $bin (the programs), $VEXLOR_WINDOWS with the simulated cards installed, $log (where
# vexl95's output goes) and, optionally, $scale (VEXLOR_SCALE, default 1). Sets $program.

# "WxH+X+Y" of a top-level window by name, empty while it does not exist.
geometry() {
    xwininfo -root -tree 2>/dev/null |
        sed -n "s/.*\"$1\".* \([0-9]*x[0-9]*+-*[0-9]*+-*[0-9]*\) .*/\1/p" | head -n 1
}

# Waits for a window by name; ends the script with vexl95's output after a long wait.
wait_for() {
    tries=0
    until [ -n "$(geometry "$1")" ]; do
        tries=$((tries + 1))
        [ $tries -lt 300 ] || { echo "no window \"$1\"" >&2; cat "$log" >&2; exit 1; }
        sleep 0.1
    done
}

open_metering_windows() {
    # The mixer control window reopens the four windows, each wide enough for all four columns
    # and none covering another.
    printf '%s\r\n' '[Vexlor]' chkAnalogInputs=1 chkAnalogOutputs=1 chkAdatInputs=1 \
        chkAdatOutputs=1 '[ADAT Inputs]' Left=0 Top=0 Width=1272 \
        '[ADAT Outputs]' Left=0 Top=330 Width=1272 '[Analog Input]' Left=1290 Top=0 Width=584 \
        '[Analog Output]' Left=1290 Top=660 Width=776 >"$VEXLOR_WINDOWS/Vexlormix.ini"
    "$bin/vexl95" >"$log" 2>&1 &
    program=$!
    wait_for "Notification area"
    tray=$(geometry "Notification area")
    x=$(echo "$tray" | sed 's/.*+\(-*[0-9]*\)+-*[0-9]*$/\1/')
    y=$(echo "$tray" | sed 's/.*+\(-*[0-9]*\)$/\1/')
    s=${scale:-1}
    xdotool mousemove $((x + 14 * s)) $((y + 13 * s)) sleep 0.2 click --repeat 2 --delay 80 1
    wait_for "Vexlor"
    sleep 3 # the windows open, start-up settles and metering runs
}
