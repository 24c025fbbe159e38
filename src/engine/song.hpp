// What a song is. These records are the module format, byte for byte, so their layout never changes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/array1.hpp"
#include "base/bit_field.hpp"
#include "base/stored.hpp"
#include "engine/effects.hpp"
#include "engine/instrument.hpp"

namespace engine {

// Tracks and instruments count from 1; patterns, lines and order entries from 0.
inline constexpr int kTracks = 20;
inline constexpr int kMelodicTracks = 18;
inline constexpr int kPatterns = 128;
inline constexpr int kLines = 256;
inline constexpr int kOrderEntries = 128;

inline constexpr int kDefaultRowsPerBeat = 4;

// Stands for the 18.2 Hz of the PC's own timer, by which some foreign songs are played.
inline constexpr int kSystemTimerTempo = 18;
inline constexpr int kHighestTempo = 255;

template <class T>
using PerTrack = base::Array1<T, kTracks>;
template <class T>
using PerInstrument = base::Array1<T, kInstruments>;

// Notes: 0 is none, 1 the lowest C.
inline constexpr int kNotesPerOctave = 12;
inline constexpr int kHighestNote = 97;
inline constexpr int kFixedNoteMark = 0x90;  // added to a note that transposing must leave alone
inline constexpr int kKeyOff = 0xFF;

constexpr bool is_note(int value) { return value >= 1 && value <= kHighestNote; }
constexpr bool is_fixed_note(int value) { return is_note(value - kFixedNoteMark); }

inline constexpr int kEffectColumns = 2;

// One event: a line of a track.
struct tCHUNK {
    std::uint8_t note;
    std::uint8_t instrument;
    base::Array1<Command, kEffectColumns> commands;

    friend bool operator==(const tCHUNK&, const tCHUNK&) = default;
};
static_assert(sizeof(tCHUNK) == 6);

// Every line and track is stored, however few of them the song uses.
using Track = std::array<tCHUNK, kLines>;
using Pattern = PerTrack<Track>;
using tPATTERN_DATA = std::array<Pattern, kPatterns>;
static_assert(sizeof(tPATTERN_DATA) == 3'932'160);

// An order entry from here up is no pattern but a jump to the entry that much lower.
inline constexpr int kOrderJump = 0x80;
constexpr bool is_order_jump(int entry) { return entry >= kOrderJump; }

// The bits of `song_flags`.
namespace song_flag {
inline constexpr base::BitField kRestartSpeedUpdate{0, 1}, kVolumeLock{1, 1}, kPeakLock{2, 1}, kTremoloDepth{3, 1};
inline constexpr base::BitField kVibratoDepth{4, 1}, kPanningLock{5, 1}, kPercussion{6, 1}, kVolumeScaling{7, 1};
}  // namespace song_flag

// The bits of a track's `initial_lock_settings`.
namespace track_lock {
inline constexpr base::BitField kPanning{0, 2}, kVolumeSlideType{2, 2};
inline constexpr base::BitField kSlideCarrier{2, 1}, kSlideModulator{3, 1};
inline constexpr base::BitField kVolume{4, 1}, kPeak{5, 1}, kFourOpVolume{6, 1};
}  // namespace track_lock

using Name = base::BoundedString<42>;

// All zeros is an empty board.
struct tMESSAGE_BOARD_DATA {
    std::array<char, 4> signature;
    base::Array1<base::BoundedString<50>, 20> lines;
};
static_assert(sizeof(tMESSAGE_BOARD_DATA) == 1024);

// Everything of a song but its events. Over a megabyte: keep it off the stack.
struct tFIXED_SONGDATA {
    Name song_name;
    Name composer;
    PerInstrument<Name> instrument_names;
    PerInstrument<tZENKOVRA_INS> instruments;
    PerInstrument<tREGISTER_TABLE> fmreg_tables;
    tARP_VIB_MACRO_TABLE arp_vib_tables;
    std::array<std::uint8_t, kOrderEntries> pattern_order;
    std::uint8_t tempo;       // ticks a second
    std::uint8_t speed;       // ticks a line
    std::uint8_t song_flags;  // in files only: the engine works from its own copies
    base::LittleEndian<std::uint16_t> patt_len;
    std::uint8_t nm_tracks;
    base::LittleEndian<std::uint16_t> macro_speedup;  // macro ticks a tick
    std::uint8_t track_4op_flags;                     // as chip register 104h
    PerTrack<std::uint8_t> initial_lock_settings;
    std::array<Name, kPatterns> pattern_names;
    PerInstrument<tDIS_FMREG_COL> dis_fmreg_cols;
    tINS_4OP_FLAGS ins_4op_flags;
    tMESSAGE_BOARD_DATA message_board;
    std::uint8_t rows_per_beat;
    base::LittleEndian<std::int16_t> tempo_finetune;  // Hz added to the timer's rate
};
static_assert(sizeof(tFIXED_SONGDATA) == 1'138'338);
static_assert(offsetof(tFIXED_SONGDATA, pattern_order) == 1'124'381);
static_assert(offsetof(tFIXED_SONGDATA, message_board) == 1'137'311);

// The name of an instrument or a pattern begins with the label that the lists show, whose first character is the
// list's marker. What the musician wrote follows.
inline constexpr int kInstrumentPrefixLength = 9;
inline constexpr int kPatternPrefixLength = 11;
std::string instrument_name_prefix(int instrument);
std::string pattern_name_prefix(int pattern);
std::string instrument_description(const tFIXED_SONGDATA& data, int instrument);
std::string pattern_description(const tFIXED_SONGDATA& data, int pattern);
// Keeps the label as it is, marker and all.
void set_instrument_description(tFIXED_SONGDATA& data, int instrument, std::string_view description);
void set_pattern_description(tFIXED_SONGDATA& data, int pattern, std::string_view description);

// A whole song by value. A reader fills one of these, so the song being edited is not touched by a file that fails.
struct Song {
    tFIXED_SONGDATA data;
    tPATTERN_DATA patterns;
};

// Makes the record that of an empty song with the configured defaults.
void clear_songdata(tFIXED_SONGDATA& data);

std::unique_ptr<Song> make_empty_song();

}  // namespace engine
