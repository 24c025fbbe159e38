#!/bin/bash
# real_binaries_test.sh TRACKER PLAYER: on an X display the tracker loads the demo, plays it, saves it and quits; the
# player then plays what was saved. Under a small limit on the size of files both still start and end as ever. Every
# step waits for what the one before brings about, never for a time.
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

# As some shells, batch systems and sandboxes set it.
small_limit=(prlimit --fsize=2048)
"${small_limit[@]}" "$tracker" >"$work/output" &
running=$!
eventually main_screen_shows
xdotool search --name '^zenkovra$' windowfocus --sync
press F10
eventually quit_question_shows
press q
wait $running || fail "exit code $? from the tracker under a limit on file sizes"

"${small_limit[@]}" "$player" x.q9m /gfx </dev/null >"$work/output" &
running=$!
xdotool search --sync --onlyvisible --name 'PLAYER$' windowfocus --sync
press Escape
wait $running || fail "exit code $? from the player under a limit on file sizes"
