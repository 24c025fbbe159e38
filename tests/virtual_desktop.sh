# Sourced by the tests of real binaries. Gives them an X display and SDL's disk audio driver, in the fresh directory
# $work; without Xvfb or xdotool the test is skipped.
set -euo pipefail
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || exit 77

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$work"' EXIT

fail() {
    echo "$*" >&2
    exit 1
}

# Repeats a command until it succeeds, for up to twenty seconds.
eventually() {
    for _ in $(seq 400); do
        "$@" && return
        sleep 0.05
    done
    fail "never true: $*"
}

# A test may set another size before it sources this.
screen_width=${screen_width:-1280}
screen_height=${screen_height:-800}
Xvfb -displayfd 3 -noreset -screen 0 ${screen_width}x${screen_height}x24 -fbdir "$work" 3>"$work/display" 2>/dev/null &
eventually test -s "$work/display"

unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export DISPLAY=:$(<"$work/display") SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/sound.raw

# The libraries that SDL loads for a display leak a little, and are unloaded before they could be named and excused.
export ASAN_OPTIONS=detect_leaks=0

# pixel_at X Y: the pixel as 00RRGGBB. The screen's pixels are the end of its file.
pixel_at() {
    local from_end=$((4 * ((screen_height - $2) * screen_width - $1)))
    od -An -tx4 -j $(($(stat -c %s "$work/Xvfb_screen0") - from_end)) -N4 "$work/Xvfb_screen0"
}

# pixel_is X Y RRGGBB
pixel_is() { [[ $(pixel_at "$1" "$2") == *$3 ]]; }

press() { xdotool key --delay 0 "$@"; }

# The tracker's 720 x 640 pixels are in the middle of the screen; a window is known by a point of its shadow.
main_screen_shows() { pixel_is 783 272 142879; }
selector_shows() { pixel_is 783 272 000000; }

# Once the tracker's window shows, it is given the keys and opens the last file in its directory.
open_the_last_file() {
    eventually main_screen_shows
    xdotool search --name '^zenkovra$' windowfocus --sync
    press F3
    eventually selector_shows
    press End Return
    eventually main_screen_shows
}

# plays_in_the_player PLAYER SONG: the player plays the song in a window, and ends at Esc without an error.
plays_in_the_player() {
    : >"$work/sound.raw"
    "$1" "$2" /gfx </dev/null >"$work/output" &
    local player=$!
    eventually sound_came_out
    xdotool search --sync --onlyvisible --name 'PLAYER$' windowfocus --sync
    press Escape
    wait $player || fail "exit code $? from the player"
    ! grep ERROR "$work/output" || fail "the player reported an error"
}

# Whether any sample so far is beyond the murmur of a silent chip.
sound_came_out() {
    od -An -td2 "$work/sound.raw" | awk '{ for (i = 1; i <= NF; ++i) if ($i > 500) loud = 1 } END { exit !loud }'
}
