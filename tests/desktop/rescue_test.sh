#!/bin/bash
# rescue_test.sh TRACKER PLAYER DRIVE_TRACKER MAKE_SONG: the tracker in a window, ended from outside with unsaved
# changes (by SIGTERM, SIGHUP, SIGINT or the loss of its X server), first writes them to a new file beside the song,
# names it on the console and ends as it would have ended without it, within two seconds for a small song; the song's
# own file stays as it was. With no unsaved changes it writes nothing. The largest song is rescued even where the
# tracker is stopped for a while just after the signal, but a copy that could not be finished within twenty seconds
# is said to be lost, and leaves nothing behind. Without a display, both programs print only their own line.
source "$(dirname "$0")/../virtual_desktop.sh"
# For the tracker to take Ctrl+C in the background of this script.
env --default-signal=INT true 2>/dev/null || exit 77
tracker=$(realpath "$1") player=$(realpath "$2") drive_tracker=$(realpath "$3") make_song=$(realpath "$4")
demo=$(realpath "$(dirname "$0")/../../examples/demo.q9m")
x_server=$(jobs -p)
export HOME=$work

for program in "$tracker" "$player $demo /gfx"; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR $program </dev/null >"$work/output" 2>"$work/errors" &&
        fail "$program found a display"
    [ "$(tail -n 1 "$work/output")" = "ERROR(2) - Insufficient video equipment!" ] && [ ! -s "$work/errors" ] ||
        fail "$program said more without a display: $(cat "$work/output" "$work/errors")"
done

line_0_shows_the_note() { grep -q '║►\?00◄\?║C-4 ∙1' "$1"; }

# A note on the first line of the demo, which the disk in the status box then shows as unsaved. A key typed while the
# song is still being loaded is dropped, and a second note does no harm.
change_the_song() {
    local before
    before=$(pixel_at 338 177)
    disk_shows() {
        press z
        sleep 0.2
        [ "$(pixel_at 338 177)" != "$before" ]
    }
    eventually disk_shows
}

# start_with_the_demo NAME [SONG]: the tracker in a directory of that name, with a copy of the demo or of the song
# loaded from there. What it says on standard error goes to $work/NAME.errors.
start_with_the_demo() {
    mkdir "$work/$1"
    cd "$work/$1"
    cp "${2:-$demo}" .
    # A job in the background of a script ignores Ctrl+C, and so would the tracker.
    env --default-signal=INT "$tracker" >output 2>"$work/$1.errors" &
    running=$!
    open_the_last_file
}

# end_from_outside CODE COMMAND...: the command ends the tracker, with that exit code, within two seconds.
end_from_outside() {
    local code=$1 status=0 start
    shift
    start=$(date +%s%N)
    "$@"
    wait $running || status=$?
    local milliseconds=$((($(date +%s%N) - start) / 1000000))
    [ $status = "$code" ] || fail "exit code $status where $code was expected, in $PWD"
    ((milliseconds < 2000)) || fail "the end took $milliseconds ms, in $PWD"
}

# copy_holds_the_note NAME: loaded alone, the copy shows the note.
copy_holds_the_note() {
    mkdir "$work/check-$1"
    cp "$1" "$work/check-$1"
    (cd "$work/check-$1" && printf 'tap F3 End Enter\nscreen copy.txt\n' | "$drive_tracker" >/dev/null)
    line_0_shows_the_note "$work/check-$1/copy.txt" || fail "the rescued song in $PWD lacks the note"
    rm -r "$work/check-$1"
}

# rescued_as NAME: the copy that the tracker made, and nothing else changed.
rescued_as() {
    grep -qxF "Unsaved changes rescued to $PWD/$1" output || fail "the console did not name $1: $(cat output)"
    cmp -s "$demo" demo.q9m || fail "the song's own file changed in $PWD"
    copy_holds_the_note "$1"
}

for signal in TERM HUP INT; do
    start_with_the_demo $signal
    # One rescued before, by another run, and one that only a link names: neither is overwritten.
    echo earlier >demo.rescued.q9m
    ln -s nowhere demo.rescued-2.q9m
    change_the_song
    end_from_outside $((128 + $(kill -l $signal))) kill -$signal $running
    rescued_as demo.rescued-3.q9m
    [ "$(cat demo.rescued.q9m)" = earlier ] || fail "an earlier copy was overwritten"
    [ "$(readlink demo.rescued-2.q9m)" = nowhere ] || fail "a link was overwritten"
done

start_with_the_demo unchanged
end_from_outside 143 kill $running
[ "$(ls)" = "demo.q9m
output" ] || fail "files were written for an unchanged song: $(ls)"
! grep -q rescued output || fail "a copy was named for an unchanged song"

# The rescued song plays.
plays_in_the_player "$player" "$work/TERM/demo.rescued-3.q9m"

# stopped_after_the_signal SECONDS: the tracker is ended by SIGTERM and, once it has begun on the copy, stopped for that
# long, as a desktop may stall while it logs out; it then ends by that signal. Stopped before it has taken the signal,
# it would take it only as it goes on, and the stop would not count.
stopped_after_the_signal() {
    local status=0
    kill -TERM $running
    sleep 0.1
    kill -STOP $running
    sleep "$1"
    kill -CONT $running
    wait $running || status=$?
    [ $status = 143 ] || fail "exit code $status after a stop of $1 s, in $PWD"
    [ -z "$(find . -name '.saving-*')" ] || fail "a temporary file was left in $PWD"
}

"$make_song" largest "$work/largest.q9m"

start_with_the_demo largest-stalled "$work/largest.q9m"
change_the_song
stopped_after_the_signal 3
grep -qxF "Unsaved changes rescued to $PWD/largest.rescued.q9m" output || fail "no rescue after a stall: $(cat output)"
copy_holds_the_note largest.rescued.q9m

start_with_the_demo largest-hung "$work/largest.q9m"
change_the_song
stopped_after_the_signal 21
grep -qxF "The unsaved changes could not be rescued: the time to end ran out before the copy was written." \
    "$work/largest-hung.errors" || fail "a lost copy was not told of: $(cat "$work/largest-hung.errors")"
[ "$(ls)" = "largest.q9m
output" ] || fail "a copy cut short left files: $(ls -A)"

# Last, for the display goes with it.
start_with_the_demo lost-display
change_the_song
end_from_outside 1 kill $x_server
rescued_as demo.rescued.q9m
