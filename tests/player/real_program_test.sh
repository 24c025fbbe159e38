#!/bin/bash
# real_program_test.sh PLAYER: the real binary plays into SDL's disk audio driver, first with neither a terminal nor a
# display, then in a window.
source "$(dirname "$0")/../virtual_desktop.sh"
player=$(realpath "$1")
cd "$work"

# A RAD module, since one can be written by hand: two orders of one note, at speed 1.
{
    printf 'RAD by REALiTY!!\x10\x01'
    printf '\x01\x21\x21\x00\x3f\xf0\xf0\x0f\x0f\x00\x00\x00\x00' # instrument 1, and no more
    printf '\x02\x00\x00'                                         # the order list
    printf '\x62\x00' && head -c 62 /dev/zero                     # where the patterns are
    printf '\x80\x80\x3c\x10'
} >short.rad
echo junk >junk.bin

# ends_with CODE COMMAND...: the command ends with that exit code and writes no crash report. The code 4 tells of a
# file that could not be played, alone or among others.
ends_with() {
    local code=$1 status=0
    shift
    "$@" || status=$?
    [ $status = "$code" ] || fail "exit code $status where $code was expected from: $*"
    ! grep -q ABNORMAL output || fail "a crash report from: $*"
}

# Without arguments, the syntax, under the name that the program is installed as.
ends_with 0 env -u DISPLAY "$player" </dev/null >output
grep -qF 'Syntax: zenkovra-player files|wildcards' output || fail "the syntax named another program: $(cat output)"

ends_with 4 env -u DISPLAY "$player" nosuch.q9m </dev/null >output
grep -qxF 'ERROR(2) - No such file "nosuch.q9m"' output || fail "the missing file was not reported"

ends_with 4 env -u DISPLAY "$player" "$work/short.rad" junk.bin /JUKEBOX </dev/null >output
grep -qF 'short.rad [stopped] [' output || fail "the song did not stop"
grep -qF 'ERROR(3) - Invalid module (junk.bin)' output || fail "the junk was not reported"
! grep -q $'[\033\r]\|Order' output || fail "a file got what is meant for a terminal"
sound_came_out || fail "no sound"

# At 3.5 times its size in the middle of the screen, the first pixel of the title is at (115, 78).
"$player" junk.bin short.rad /gfx </dev/null >output &
running=$!
eventually pixel_is 115 78 ffa179
xdotool search --name 'PLAYER$' windowfocus --sync
xdotool key Escape
ends_with 4 wait $running
grep -qF 'ERROR(3)' output || fail "the error was not shown beside the window"
