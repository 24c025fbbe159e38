// What all song importers share: how a song is begun and handed over, the walk over its order list, and the small
// conversions that several formats have in common.
#pragma once

#include <algorithm>
#include <initializer_list>

#include "engine/effect_state.hpp"
#include "engine/effects.hpp"
#include "importers/register_orders.hpp"
#include "importers/songs.hpp"

namespace importers {

using base::ByteReader;
using base::ByteView;
using engine::Command;
using engine::command;
using engine::Effect;
using engine::Extended;
using engine::Extended2;
using engine::kFullVolume;
using engine::kSystemTimerTempo;
using engine::Song;
using engine::Switch;
using engine::tCHUNK;
using formats::LoadError;
using formats::ModuleFormat;
using Word = base::LittleEndian<std::uint16_t>;

inline constexpr int kModuleLines = 64;  // in a pattern of any of the formats
inline constexpr int kOpl2Channels = 9;

// Beginning and ending

struct SongSetup {
    int channels = kOpl2Channels;
    // The least number of tracks when `adjust_tracks` is off.
    int format_channels = kOpl2Channels;
    int tempo;
    int speed;
    int flags = 0;  // bits of `engine::song_flag`
};

// An empty song to be filled.
std::unique_ptr<Song> begin_song(const SongSetup& setup, const ImportOptions& options);

// The file lacks the format's signature or has a version that the reader does not know.
ImportedSong not_this_format(LoadError error = LoadError::corrupted);
// The header was good, but what follows is not.
ImportedSong unreadable(LoadError error = LoadError::corrupted);
ImportedSong finished(std::unique_ptr<Song> song, ModuleFormat format);
// The file broke off in the middle of the song.
ImportedSong unfinished(std::unique_ptr<Song> song);

// Trims the lines and fills up the window with empty ones. Nothing if all are blank.
std::optional<Description> make_description(Description text, int rows);

// Events

// Calls `action(line, track)` in the order in which a pattern is played.
template <class Action>
void for_each_cell(int tracks, Action action) {
    for (int line = 0; line < kModuleLines; ++line) {
        for (int track = 1; track <= tracks; ++track) action(line, track);
    }
}

// Notes above the highest become the highest.
constexpr std::uint8_t playable_note(int note) { return std::min(note, engine::kHighestNote); }

// The note of a semitone 1 to 12 in an octave; none for any other semitone.
constexpr std::uint8_t note_of(int octave, int semitone) {
    if (semitone < 1 || semitone > engine::kNotesPerOctave) return 0;
    return playable_note(octave * engine::kNotesPerOctave + semitone);
}

constexpr Command command_if(bool condition, Command wanted) { return condition ? wanted : Command{}; }

constexpr bool is_any_of(Command command, std::initializer_list<Effect> effects) {
    return std::find(effects.begin(), effects.end(), command.effect) != effects.end();
}

constexpr bool leaves_pattern(Command command) {
    return is_any_of(command, {Effect::position_jump, Effect::pattern_break});
}

// Ticks a second for a tempo in beats a minute, at 24 ticks a beat.
int tempo_from_bpm(int bpm);

// The order list

// The entry that does nothing but lead to the next one. After the last entry the next is the first.
constexpr std::uint8_t skip_entry(int index) { return engine::kOrderJump + (index + 1) % engine::kOrderEntries; }

struct Visit {
    int pattern;
    bool first;  // the pattern has not come up before
};

struct OrderWalk {
    // The walk ends with the first pattern from this number up.
    int pattern_count;
    // Entries from this value up are passed over.
    int pattern_limit = engine::kPatterns;
};

// The patterns as the order list names them, read straight down without following its jumps.
std::vector<Visit> walk_order(const Song& song, const OrderWalk& walk);

// The same, followed by every other pattern of the module.
std::vector<Visit> walk_order_and_rest(const Song& song, int pattern_count);

}  // namespace importers
