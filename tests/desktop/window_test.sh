#!/bin/bash
# window_test.sh PROBE: on a real X display keys arrive, a picture shows and sound comes out.
source "$(dirname "$0")/../virtual_desktop.sh"

status=0
env -u DISPLAY XDG_RUNTIME_DIR="$work" "$1" 2>/dev/null || status=$?
[ $status = 2 ] || fail "a display was found where there is none"

"$1" >"$work/keys" &
probe=$!
eventually grep -q ready "$work/keys"
xdotool search --name '^probe$' windowfocus --sync

# The largest scale in quarter steps within nine tenths of the screen is 3.5: 1120 x 700, in the middle of it.
eventually pixel_is 80 50 0000ff
pixel_is 79 50 000000 || fail "the window is too large"
pixel_is 1199 749 0000ff || fail "the window is too small"
! sound_came_out || fail "sound before the first key"

# Faster than anyone types. (SDL takes a key that comes again within 2 ms of its release for a repeat.)
xdotool type --delay 15 "$(printf 'zzXq%.0s' $(seq 25))"
xdotool type --delay 4 "$(printf 'zXq%.0s' $(seq 50))"
xdotool key ctrl+i ctrl+Return
{
    echo ready
    printf '2C7A held\n2C7A held\n2D58 held shift\n1071 held\n%.0s' $(seq 25)
    printf '2C7A held\n2D58 held shift\n1071 held\n%.0s' $(seq 50)
    printf '1709 held\n1C0A held\n'
} >"$work/expected"
eventually grep -q 1C0A "$work/keys"
diff "$work/expected" "$work/keys"

eventually pixel_is 1119 399 00ff00
pixel_is 1119 400 0000ff || fail "the edge is not sharp"
eventually sound_came_out

xdotool key Escape
wait $probe
