// Where the player's replay differs from the tracker's. Songs are made to sound right in both, so these stay.
#pragma once

namespace engine {

struct Options {
    // The level of an operator before an instrument or an effect has set it.
    int initial_level = 63;
    // A tone portamento that restarts the envelope strikes its own note, not the one that it slides from.
    bool portamento_strikes_target = false;
    // The key-offs of the chip's reset stay on record: tracks 17 and 18 begin as if a note had been released, so a
    // tone portamento drops their first note.
    bool remembers_reset_key_offs = false;
    // Notes kick `note_bars` instead of their tracks' bars.
    bool analyser_by_note = false;
    // The song's time begins anew with each pass through its start.
    bool clock_restarts_with_song = false;
    // The timer counts real time, paces the idle refresh and runs the macros of auditioned notes while the replay is
    // forbidden. Otherwise it raises the refresh flags, and does no more than that while no song plays.
    bool paces_editor = true;
    // Fast forward and rewind end after a stretch of the song, and last only as long as their key repeats.
    bool paced_seeking = true;
    // Stopping leaves the chip in OPL2 mode for the next program, and the timer and `song_time` as they are.
    bool stop_releases_chip = false;
    // Starting stops first, and goes back to the song's own timer correction.
    bool starts_afresh = false;
    // The engine fades a song out before it is replaced, and puts `overall_volume` back when it starts or stops.
    bool manages_volume = true;
};

inline constexpr Options kPlayerOptions{
    .initial_level = 0,
    .portamento_strikes_target = true,
    .remembers_reset_key_offs = true,
    .analyser_by_note = true,
    .clock_restarts_with_song = true,
    .paces_editor = false,
    .paced_seeking = false,
    .stop_releases_chip = true,
    .starts_afresh = true,
    .manages_volume = false,
};

// The tracker's, unless the program sets others before it uses the engine.
inline Options options;

}  // namespace engine
