#!/bin/bash
# window_size_test.sh TRACKER: on a desktop of 1920 x 1080 the tracker's default layout, 720 x 640 pixels, opens at 1.5
# times its size, in the middle of the screen.
screen_width=1920 screen_height=1080
source "$(dirname "$0")/../virtual_desktop.sh"
tracker=$(realpath "$1")
cd "$work"
export HOME=$work

"$tracker" >output &
eventually xdotool search --name '^zenkovra$' >/dev/null
eval "$(xdotool search --name '^zenkovra$' getwindowgeometry --shell)"
[ "$WIDTH x $HEIGHT at $X, $Y" = "1080 x 960 at 420, 60" ] || fail "the window is $WIDTH x $HEIGHT at $X, $Y"
