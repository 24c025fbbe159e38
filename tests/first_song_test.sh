#!/bin/bash
# first_song_test.sh DRIVE_TRACKER DRIVE_PLAYER: a song is made from nothing by keys alone, and the player sounds it as
# the tracker did.
set -eu
tracker=$1 player=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export HOME=$work

"$tracker" >tracker.txt <<'KEYS'
# The carrier gets a fast attack.
tap Ctrl+I Tab Alt+A PgUp PgUp PgUp PgUp PgUp PgUp PgUp PgUp PgUp PgUp PgUp PgUp PgUp PgUp PgUp Alt+E Space
# Two rows of that sound, the second at level 2Fh, and an arpeggio that goes up an octave.
tap Ctrl+Q 2 Down Down Down Down 1 Down Down Ctrl+Enter Ctrl+Enter Up
tap Shift+End Left Left Left Left Left Left Left Left Left Left Left Left Left Left Left Left 2
tap Tab 2 Down 3 Down Down Down Down Down 1 2 Enter Esc Esc Esc
# Two notes, and their pattern as the first of the order list.
tap Z Down Down Down X Enter 0 Enter
registers tracker.regs
tap F5
wait 1000
tap F7 F2
type first
tap Enter
wait 500
tap F10 Enter
wait 10000
unreachable  # an error, unless the tracker has quit
KEYS

"$player" first.q9m >player.txt <<'KEYS'
registers player.regs
wait 1000
KEYS

# Each note is struck at full level; then the macros lower the level and raise the block.
expected='0B3 2D,0A3 57,04B 10,0B3 31,04B 00,0B3 00,0B3 2D,0A3 81,04B 10,0B3 31'
for program in tracker player; do
    heard=$(grep -E '^w (0A3|0B3|04B) ' $program.regs | cut -c3- | paste -sd,)
    [[ $heard == *"$expected"* ]] || { echo "the $program played $heard" >&2; exit 1; }
done
