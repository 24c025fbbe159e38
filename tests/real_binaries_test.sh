#!/bin/bash
# real_binaries_test.sh TRACKER PLAYER: on an X display the tracker loads the demo, plays it, saves it and quits; the
# player then plays what was saved. Every step waits for what the one before brings about, never for a time.
source "$(dirname "$0")/virtual_desktop.sh"
tracker=$(realpath "$1") player=$(realpath "$2")
mkdir "$work/home"
cp "$(dirname "$0")/../examples/demo.q9m" "$work/home"
cd "$work/home"
export HOME=$PWD

press() { xdotool key --delay 0 "$@"; }

# The tracker's 720 x 640 pixels are in the middle of the screen. Each window is known by a point of its shadow.
main_screen_shows() { pixel_is 783 272 142879; }
selector_shows() { pixel_is 783 272 000000; }
save_dialog_shows() { pixel_is 855 320 000000; }
quit_question_shows() { pixel_is 801 320 000000; }

# Starting and stopping the song drop what was typed ahead. These keys do no harm if they come twice.
insist() {
    press "$1"
    sleep 0.2
    "$2"
}

# A release that a busy machine sends late must not count as a held key.
"$tracker" /cfg:typematic_delay=3 >"$work/output" &
running=$!
eventually main_screen_shows
xdotool search --name '^zenkovra$' windowfocus --sync

press F3
eventually selector_shows
press End Return
eventually main_screen_shows
! sound_came_out || fail "sound before the song was started"
eventually insist F5 sound_came_out

press F7
eventually insist F2 save_dialog_shows
press x Return
eventually test -e x.q9m
cmp demo.q9m x.q9m || fail "the song changed on its way through the tracker"

press F10
eventually quit_question_shows
press q
wait $running || fail "exit code $? from the tracker"

: >"$work/sound.raw"
"$player" x.q9m /gfx </dev/null >"$work/output" &
running=$!
eventually sound_came_out
xdotool search --sync --onlyvisible --name 'PLAYER$' windowfocus --sync
press Escape
wait $running || fail "exit code $? from the player"
! grep ERROR "$work/output" || fail "the player reported an error"
