// What a whole program costs. Each run is a process of its own with a terminal of its own and a sound server of its own
// (drive/sound_server.hpp). The tracker's window is on a display of its own (x_server.hpp); a program that shows itself
// in the terminal alone has SDL's dummy video driver, unless the environment names another.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "typist.hpp"

namespace bench {

struct Cost {
    double seconds = 0;
    double core_percent = 0;                     // of the program
    double server_core_percent = 0;              // of all the sound server's processes meanwhile
    std::optional<double> display_core_percent;  // of the X server meanwhile, where there is one
    double memory_mb = 0;                        // the peak, SDL included
    std::optional<double> audio_wait_ms;
};

enum class Shown { in_window, in_terminal };

// Starts the program of that name beside this one, lets it settle and watches it. Nothing if it ends meanwhile.
std::optional<Cost> cost_of_binary(const std::string& name, std::vector<std::string> arguments, int seconds,
                                   Shown shown);

// The tracker as its main() runs it, but with a typist. Nothing if the screen does not show what a step expects.
std::optional<Cost> cost_of_tracker(const std::vector<std::string>& arguments, Steps preparation,
                                    const Steps& measured);

// From a key that plays a note arriving at the program to the first sample of the note leaving the audio callback.
struct NoteDelay {
    int notes_heard = 0;
    double from_resting_ms = 0;  // the first note, which wakes the device
    double mean_ms = 0;          // of the others, which find it running
    double longest_ms = 0;
    double ahead_ms = 0;  // what is played before the first sample, on average: its buffer and the sound server's
};

// Each of `notes` strikes one note with its keys. Nothing if the program did not sound each.
std::optional<NoteDelay> delay_of_notes(const std::vector<std::string>& arguments, Steps preparation,
                                        const Steps& notes);

// What was heard of a song that plays while the machine is busy.
struct Gaps {
    int dropouts = 0;  // as the sink played them: 1 ms or more of exact silence straight after sound
    double longest_dropout_ms = 0;
    double silent_ms = 0;  // in all the dropouts
    double seconds_recorded = 0;
    int underruns = 0;  // as the sound server told the program of them
    double seconds_played = 0;
};

// The steps start a song. Then, for that many seconds, the busy loops keep the processors busy while the song goes on.
// Nothing if the program did not play or the sound server could not be recorded.
std::optional<Gaps> gaps_under_load(const std::vector<std::string>& arguments, Steps preparation, int seconds,
                                    int busy_loops);

}  // namespace bench
