// What the effects of a track remember from tick to tick and from line to line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/effects.hpp"
#include "engine/frequency.hpp"
#include "engine/song.hpp"

namespace engine {

// A level is the chip's attenuation, so 0 is the loudest. A volume runs the other way.
inline constexpr int kSilentLevel = 63;
inline constexpr int kFullVolume = 63;

struct Levels {
    int modulator = 0;
    int carrier = 0;

    friend bool operator==(const Levels&, const Levels&) = default;
};

// Which operators a volume slide moves; by default those that are heard.
enum class VolumeSlideType : std::uint8_t { by_connection, carrier, modulator, both };

struct PortamentoState {
    Frequency target;
    int speed = 0;
};

struct ArpeggioState {
    int due = 0;  // which of the three tones is next; at 1 the base note is sounding
    int note = 0;
    std::array<int, 3> tones{};  // semitones above the note
};

// A vibrato or a tremolo.
struct WaveState {
    int position = 0;
    int speed = 0;
    int depth = 0;
    bool fine = false;  // advances once a line
};

struct TremorState {
    int counter = 0;  // counts up while the note sounds and down while it is silent
    Levels saved;
};

// One effect column of one track.
struct ColumnState {
    // A running effect is a command that acts beyond the moment at which its line is read.
    Command effect{};
    Command last_effect{};    // what a parameter of 00 continues
    Command global_effect{};  // imposed for one line by a global slide on this or an earlier track

    int slide_speed = 0;
    PortamentoState porta_state;
    ArpeggioState arpeggio_state;
    WaveState vibrato_state;
    WaveState tremolo_state;
    int retrig_count = 0;
    TremorState tremor_state;
};

// A track's pattern loops within the order entry being played.
struct LoopState {
    std::optional<int> loopback_line;
    // By line: the jumps that its loop command has left, once it has been reached.
    std::array<std::optional<std::uint8_t>, kLines> loop_table;
};

}  // namespace engine
