#!/bin/bash
# real_binaries_test.sh TRACKER PLAYER: on an X display the tracker loads the demo, plays it, saves it and quits; the
# player then plays what was saved. Every step waits for what the one before brings about, never for a time.
source "$(dirname "$0")/virtual_desktop.sh"
tracker=$(realpath "$1") player=$(realpath "$2")
mkdir "$work/home"
cp "$(dirname "$0")/../examples/demo.q9m" "$work/home"
cd "$work/home"
export HOME=$PWD

# The dialogs, each known by a point of its shadow.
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
open_the_last_file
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

plays_in_the_player "$player" x.q9m
