/*
 * Turns the sections of the score into the patterns of a song. arrange sets the song-wide data and
 * the order, then has write_section fill one pattern for each section. There the bars go in first,
 * with drums, bass, pads and harp, and then the tunes. The lead's partner track and the echoes
 * come last, because they are derived from tracks that must already be written.
 */
#include "arrangement.hpp"

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/track_layout.hpp"
#include "instruments.hpp"
#include "score.hpp"

namespace demo {
namespace {

using namespace engine;

constexpr int kLinesPerBar = 16;
constexpr int kLinesPerSection = 4 * kLinesPerBar;
constexpr int kEchoLines = 3;  // a dotted eighth
constexpr int kFifth = 7;

constexpr Command kGlide = command(Effect::tone_portamento, 0x0C);
constexpr Command kSoftStroke = command(Effect::set_instrument_volume, 0x36);

// The smallest layout shows five tracks. Those carry the tunes, and the harp, which never rests.
enum TrackNumber {
    // Tracks count from 1, so the last enumerator is also the number of tracks, and arrange uses
    // it as such. The pads take four tracks from kFirstPadTrack, 11 to 14, which puts the bell's
    // echo on 15.
    kHarpTrack = 1,
    kBellTrack,
    kLeadPartnerTrack,
    kLeadTrack,  // the second of a four-operator pair takes the notes
    kBassTrack,
    kHatTrack,
    kKickTrack,
    kSnareTrack,
    kHarpEchoTrack,
    kLeadEchoTrack,
    kFirstPadTrack,
    kBellEchoTrack = kFirstPadTrack + 4,
    kCymbalAndTomTrack,
};

// "A4", "G#5"
constexpr int note_named(std::string_view name) {
    // The place of a letter in the string is its semitone, with blanks where the sharps lie: G is
    // at 7, so "G#5" gives 8 above the start of octave 5. The octave is the last character, hence
    // a single digit.
    const int semitone = static_cast<int>(std::string_view("C D EF G A B").find(name[0])) + (name[1] == '#');
    return 1 + (name.back() - '0') * kNotesPerOctave + semitone;
}

tCHUNK strike(int note, Instrument instrument) {
    return {.note = static_cast<std::uint8_t>(note), .instrument = instrument};
}

// The letter has to be a capital, as write_drums compares it with the stroke raised to upper case.
struct Drum {
    char letter;
    Instrument instrument;
    std::string_view note;
};

constexpr Drum kDrums[] = {
    {'K', kKick, "G3"},  {'S', kSnare, "A3"},   {'H', kHiHat, "B6"},  {'O', kOpenHiHat, "B6"},
    {'C', kCrash, "B6"}, {'T', kHighTom, "A3"}, {'L', kLowTom, "E3"},
};

// Each character stands for one line. A capital is a full stroke and a small letter a soft one; a
// character that names no drum leaves its line untouched but still takes up its time.
void write_drums(std::string_view strokes, int line, Track& track) {
    for (const char stroke : strokes) {
        for (const Drum& drum : kDrums) {
            if (std::toupper(stroke) != drum.letter) continue;
            track[line] = strike(note_named(drum.note), drum.instrument);
            // Set after the strike, which replaces the whole line and would wipe the command.
            if (stroke != drum.letter) track[line].commands[1] = kSoftStroke;
        }
        ++line;
    }
}

// One character a line, relative to the root of the chord: R the root, F the fifth above, O the
// octave above, and a dash releases the key. Anything else leaves the line as it is.
void write_bass(std::string_view figure, int root, int line, Track& track) {
    for (const char step : figure) {
        switch (step) {
        case 'R': track[line] = strike(root, kBass); break;
        case 'F': track[line] = strike(root + kFifth, kBass); break;
        case 'O': track[line] = strike(root + kNotesPerOctave, kBass); break;
        case '-': track[line].note = kKeyOff; break;
        }
        ++line;
    }
}

void write_bar(const Bar& bar, int line, Pattern& pattern) {
    write_bass(bar.groove.bass, note_named(bar.chord.root), line, pattern[kBassTrack]);
    write_drums(bar.groove.kick, line, pattern[kKickTrack]);
    write_drums(bar.groove.snare, line, pattern[kSnareTrack]);
    write_drums(bar.groove.hats, line, pattern[kHatTrack]);
    write_drums(bar.groove.others, line, pattern[kCymbalAndTomTrack]);

    for (int voice = 0; voice < std::ssize(bar.chord.pad); ++voice) {
        const Instrument side = voice % 2 == 0 ? kPadLeft : kPadRight;
        pattern[kFirstPadTrack + voice][line] = strike(note_named(bar.chord.pad[voice]), side);
    }
    // The harp moves `line` itself, two lines a tone, so whatever needs the start of the bar has
    // to be written before this loop.
    for (const int tone : kHarpFigure) {
        pattern[kHarpTrack][line] = strike(note_named(bar.chord.broken[tone]), kHarp);
        line += 2;
    }
}

// Each word is a name, a colon and a length in lines: "A4:6" strikes A4 and moves on six lines,
// "~A4:6" glides there instead, and "r:6" releases the key. A word without a colon makes substr
// throw std::out_of_range.
void write_tune(std::string_view tune, Instrument instrument, Track& track) {
    std::istringstream words{std::string(tune)};
    int line = 0;
    for (std::string word; words >> word;) {
        const std::string name = word.substr(0, word.find(':'));
        if (name == "r") {
            // At the very start of a pattern a rest writes nothing, so no key is released there.
            if (line > 0) track[line].note = kKeyOff;
        } else if (name[0] == '~') {
            // No instrument is named for a glide.
            track[line] = {.note = static_cast<std::uint8_t>(note_named(name.substr(1))), .commands = {kGlide}};
        } else {
            track[line] = strike(note_named(name), instrument);
        }
        line += std::stoi(word.substr(name.size() + 1));
    }
}

// The chip has no delay line, so a second track plays everything again, later and softer. A pattern can be reached
// from several others, so no echo crosses its end.
void write_echo(const Track& source, Instrument instrument, Track& echo) {
    for (int line = kEchoLines; line < kLinesPerSection; ++line) {
        echo[line] = source[line - kEchoLines];
        // Key releases carry no instrument and are copied as they are.
        if (echo[line].instrument != 0) echo[line].instrument = instrument;
    }
}

void write_section(const Section& section, Pattern& pattern) {
    for (int bar = 0; bar < std::ssize(section.bars); ++bar) write_bar(section.bars[bar], bar * kLinesPerBar, pattern);
    write_tune(section.lead, kLead, pattern[kLeadTrack]);
    write_tune(section.bell, kBell, pattern[kBellTrack]);
    // The partner gets an instrument but no note, on just those lines where the lead names one.
    for (int line = 0; line < kLinesPerSection; ++line) {
        if (pattern[kLeadTrack][line].instrument != 0) pattern[kLeadPartnerTrack][line].instrument = kLeadShimmer;
    }
    write_echo(pattern[kLeadTrack], kLeadEcho, pattern[kLeadEchoTrack]);
    write_echo(pattern[kHarpTrack], kHarpEcho, pattern[kHarpEchoTrack]);
    write_echo(pattern[kBellTrack], kBellEcho, pattern[kBellEchoTrack]);
}

}  // namespace

void arrange(Song& song) {
    tFIXED_SONGDATA& data = song.data;
    data.song_name = "Evening Carrier";
    data.composer = "zenkovra";
    data.tempo = 60;
    data.speed = 8;
    data.macro_speedup = 2;
    data.patt_len = kLinesPerSection;
    data.nm_tracks = kCymbalAndTomTrack;
    data.track_4op_flags = pair_flag(kPairOfTrack[kLeadTrack]).mask();
    song_flag::kVolumeScaling.set(data.song_flags, 1);  // a soft stroke is soft for its own drum

    // The entry after the last section is a jump to the start, as in any empty song.
    std::copy(std::begin(kOrder), std::end(kOrder), data.pattern_order.begin());
    // A section's index in kSections is also its pattern's index, for the description and the
    // events alike.
    for (int pattern = 0; pattern < std::ssize(kSections); ++pattern) {
        set_pattern_description(data, pattern, kSections[pattern].name);
        write_section(kSections[pattern], song.patterns[pattern]);
    }
}

}  // namespace demo
