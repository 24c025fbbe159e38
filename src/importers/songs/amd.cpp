// Amusic and XMS-Tracker modules: one format under several signatures, its patterns plain or packed by tracks.
#include "base/strings.hpp"
#include "importers/songs/conversion.hpp"
#include "importers/songs/readers.hpp"

namespace importers {
namespace {

struct Instrument {
    std::array<char, 23> name;
    std::array<std::uint8_t, kRegisterBytes> registers;
};

struct Header {
    std::array<char, 24> song_name, composer;
    base::Array1<Instrument, 26> instruments;
    std::uint8_t song_length, highest_pattern;
    std::array<std::uint8_t, engine::kOrderEntries> order;
    std::array<char, 9> signature;
    std::uint8_t version;
};
// 48 bytes of texts, 26 instruments of 34 bytes, two counts, 128 order entries, nine bytes of
// signature and the version. Every field is made of bytes, so the struct has no padding and can be
// read straight from the file.
static_assert(sizeof(Header) == 1072);

constexpr int kPlainVersion = 0x10;
constexpr int kPackedVersion = 0x11;

ModuleFormat format_of(std::string_view signature) {
    if (signature == "ZeVoKiLuS" || signature == "<o\xEFQU\xEERoR") return ModuleFormat::amusic;
    return signature == "PiRuLoT53" ? ModuleFormat::xms_tracker : ModuleFormat::none;
}

// Parameters are decimal: where a command takes two values, they are the tens and the ones.
constexpr int kHighestParam = 99;

// One command can set only one operator, so the carrier wins if both digits are given: 35 sets the
// carrier to 21 and ignores the 5, while 05 sets the modulator to 35. The highest digit, 9, gives
// 63.
Command convert_operator_volume(int carrier, int modulator) {
    constexpr int kStep = 7;
    if (carrier == 0) return command_if(modulator > 0, command(Effect::set_modulator_volume, modulator * kStep));
    return command_if(carrier <= 9, command(Effect::set_carrier_volume, carrier * kStep));
}

// Zero selects the system timer's tempo. Otherwise the size of the value decides what it means: 31
// is a speed, 32 a tempo.
Command convert_speed(int param) {
    constexpr int kLowestTempo = 32;
    if (param == 0) return command(Effect::set_tempo, kSystemTimerTempo);
    return command_if(param < kHighestParam,
                      command(param < kLowestTempo ? Effect::set_speed : Effect::set_tempo, param));
}

// The tens of effect 9 choose the command and the ones are its value, so 25 slides the volume up
// by 5 and 35 slides it down by 5. Tens above 5 give no command.
Command convert_extended(int kind, int value) {
    switch (kind) {
    case 0: return command_if(value <= 1, command(Extended::tremolo_depth, value));
    case 1: return command_if(value <= 1, command(Extended::vibrato_depth, value));
    case 2: return command(Effect::volume_slide, value, 0);
    case 3: return command(Effect::volume_slide, 0, value);
    case 4: return command(Extended2::extra_fine_volume_up, value);
    case 5: return command(Extended2::extra_fine_volume_down, value);
    default: return {};
    }
}

// The parameter has seven bits and can reach 127, beyond the two decimal digits, so tens may be as
// high as 12. That is why some cases cap the value or test its range.
Command convert_effect(int effect, int param) {
    const int tens = param / 10;
    const int ones = param % 10;
    switch (effect) {
    // An event without an effect also lands here, with 0 and 0, which the tracker takes as no
    // command.
    case 0: return command(Effect::arpeggio, tens, ones);
    case 1: return command(Effect::slide_up, param);
    case 2: return command(Effect::slide_down, param);
    case 3: return convert_operator_volume(tens, ones);
    case 4: return command(Effect::set_instrument_volume, std::min(param, kFullVolume));
    case 5: return command(Effect::position_jump, std::min(param, kHighestParam));
    case 6: return command(Effect::pattern_break, std::min(param, kModuleLines - 1));
    case 7: return convert_speed(param);
    case 8: return command(Effect::tone_portamento, param);
    case 9: return convert_extended(tens, ones);
    default: return {};
    }
}

// The first byte of an event. In a packed track it may stand for empty lines instead.
constexpr base::BitField kIsEmptyRun{7, 1}, kValue{0, 7};
// The third.
constexpr base::BitField kSemitone{4, 4}, kOctave{1, 3}, kInstrumentHigh{0, 1};

// The caller reads the first byte, since in a packed track it has to be examined before it's known
// to begin an event. The instrument number is split over the other two: an effect byte of 34h and
// a note byte of 57h give effect 4, semitone 5, octave 3 and instrument 13h.
tCHUNK read_rest_of_event(ByteReader& in, int first_byte) {
    const int effect_byte = in.u8();
    const int note_byte = in.u8();
    tCHUNK event{};
    event.note = note_of(kOctave.get(note_byte), kSemitone.get(note_byte));
    // An instrument number without a note is dropped.
    if (event.note != 0) {
        event.instrument = base::from_nibbles(kInstrumentHigh.get(note_byte), base::high_nibble(effect_byte));
    }
    event.commands[1] = convert_effect(base::low_nibble(effect_byte), kValue.get(first_byte));
    return event;
}

void read_plain_patterns(ByteReader& in, int patterns, Song& song) {
    for (int pattern = 0; pattern < std::min(patterns, engine::kPatterns); ++pattern) {
        for_each_cell(kOpl2Channels, [&](int line, int track) {
            // The argument is evaluated before the function is entered, so the first byte is read
            // ahead of the other two.
            song.patterns[pattern][track][line] = read_rest_of_event(in, in.u8());
        });
    }
}

engine::Track read_packed_track(ByteReader& in) {
    engine::Track track{};
    for (int line = 0; line < kModuleLines && !in.at_end();) {
        const int byte = in.u8();
        if (kIsEmptyRun.get(byte)) {
            // 85h leaves five lines empty, 80h all the rest. A run may go past the last line, as
            // that merely ends the loop.
            line += kValue.get(byte) == 0 ? kModuleLines : kValue.get(byte);
        } else {
            track[line++] = read_rest_of_event(in, byte);
        }
    }
    return track;
}

// A track is stored once, under the number of its first place in the song, and copied to the others from there.
void read_packed_patterns(ByteReader& in, int patterns, Song& song) {
    // Numbers run from 0 to 575. Higher ones are neither stored nor copied.
    constexpr int kTrackNumbers = 64 * kOpl2Channels;
    // Number 20 is pattern 2, track 3: the division gives 2 and the remainder 2, and tracks count
    // from 1.
    const auto place = [&](int number) -> engine::Track& {
        return song.patterns[number / kOpl2Channels][number % kOpl2Channels + 1];
    };

    // The table precedes the tracks in the file but can be used only once they are stored, so it
    // gets a reader of its own. Its size follows the module's full pattern count, even if fewer
    // patterns are kept.
    ByteReader track_table = in.take(patterns * kOpl2Channels * sizeof(Word));
    for (int stored_tracks = in.u16(); stored_tracks > 0; --stored_tracks) {
        const int number = in.u16();
        if (in.at_end()) break;
        // Read even if its number is too high, to bring the reader to the next track.
        const engine::Track track = read_packed_track(in);
        if (number < kTrackNumbers) place(number) = track;
    }
    // Going upwards, a source is complete before it's needed, because it lies at or before its
    // target: place 4 is copied onto itself, and place 20 may then take it over.
    for (int target = 0; target < std::min(patterns, engine::kPatterns) * kOpl2Channels; ++target) {
        const int number = track_table.u16();
        if (number < kTrackNumbers) place(target) = place(number);
    }
}

void import_header(const Header& header, engine::tFIXED_SONGDATA& data) {
    data.song_name = base::TrimStr(base::cut_at_nul(text_of(header.song_name)));
    data.composer = base::TrimStr(base::cut_at_nul(text_of(header.composer)));
    for (int i = 0; i < std::min<int>(header.song_length, engine::kOrderEntries); ++i) {
        // An entry beyond the highest pattern is skipped, and the song keeps its initial value
        // there.
        if (header.order[i] <= header.highest_pattern) data.pattern_order[i] = header.order[i];
    }
    for (int i = 1; i <= header.instruments.size(); ++i) {
        data.instruments[i] = import_amd_instrument(header.instruments[i].registers);
        engine::set_instrument_description(data, i, base::trim_trailing_blanks(text_of(header.instruments[i].name)));
    }
}

}  // namespace

ImportedSong amd_file_loader(ByteView file, const ImportOptions& options) {
    ByteReader in(file);
    const auto header = in.record<Header>();
    const ModuleFormat format = format_of(text_of(header.signature));
    if (!in.ok() || format == ModuleFormat::none) return not_this_format();
    // Comes after the signature test, so that an unknown version is reported only for a file that
    // is otherwise of this format.
    if (header.version != kPlainVersion && header.version != kPackedVersion) {
        return not_this_format(LoadError::unknown_version);
    }

    auto song = begin_song({.tempo = 50, .speed = 6, .flags = engine::song_flag::kVolumeScaling.mask()}, options);
    import_header(header, song->data);
    const auto read_patterns = header.version == kPackedVersion ? read_packed_patterns : read_plain_patterns;
    // The patterns follow the header directly, where the reader now stands.
    read_patterns(in, header.highest_pattern + 1, *song);
    return finished(std::move(song), format);
}

}  // namespace importers
