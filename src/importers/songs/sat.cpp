// Surprise! AdLib Tracker modules: SAT stores whole patterns, SA2 tracks and a table of which pattern plays which.
#include "base/strings.hpp"
#include "importers/songs/conversion.hpp"
#include "importers/songs/readers.hpp"

namespace importers {
namespace {

// Both loaders match these four bytes first; the version byte behind them then tells the two
// formats apart.
constexpr std::string_view kSignature = "SAdT";
constexpr int kInstrumentCount = 31;
// Also the number of rows in the SA2 track table.
constexpr int kOrderablePatterns = 64;

struct Version {
    // The key together with `format`: each loader looks up only its own versions, so a SAT file
    // with number 8 counts as unknown.
    int number;
    ModuleFormat format;
    int instrument_bytes, order_bytes;
    int arpeggio_bytes;  // of a table that has no counterpart here
    // Added to each note of the file: a stored 13 becomes 37 in version 1, 25 in version 5 and
    // stays 13 from version 6 on.
    int note_shift;
    int bytes_before_tracks;
};

// clang-format off
//                          instrument  order  arpeggio  note   before
//                          bytes       bytes  bytes     shift  tracks
constexpr Version kVersions[] = {
    {1, ModuleFormat::sat,  11,         255,     0,      24,    0},
    {5, ModuleFormat::sat,  15,         128,   512,      12,    0},
    {6, ModuleFormat::sat,  15,         128,   512,       0,    0},
    {8, ModuleFormat::sa2,  15,         128,   512,       0,    0},
    {9, ModuleFormat::sa2,  15,         128,   512,       0,    2},
};
// clang-format on

const Version* find_version(ModuleFormat format, int number) {
    for (const Version& version : kVersions) {
        if (version.format == format && version.number == number) return &version;
    }
    return nullptr;
}

// The names are a view into the file, so the file's bytes must outlive the header.
struct Header {
    base::Array1<ByteView, kInstrumentCount> instruments;
    std::string_view names;
    ByteView order;
    int patterns, song_length, restart_position, tempo;
};

// What follows the version byte.
Header read_header(ByteReader& in, const Version& version) {
    constexpr int kNameBytes = 496;
    Header header;
    for (ByteView& instrument : header.instruments) instrument = in.take(version.instrument_bytes);
    header.names = base::as_text(in.take(kNameBytes));
    header.order = in.take(version.order_bytes);
    header.patterns = in.u16();
    header.song_length = in.u8();
    header.restart_position = in.u8();
    header.tempo = in.u16();
    // Leaves the reader at the first pattern of a SAT file, or at the track table of an SA2 file.
    in.skip(version.arpeggio_bytes);
    return header;
}

// All names are one text, in which each follows a mark.
void import_names(std::string_view text, engine::tFIXED_SONGDATA& data) {
    constexpr char kMark = 0x10;
    constexpr int kLongestName = 22;
    for (int i = 1; i <= kInstrumentCount; ++i) {
        // Each search starts right behind the last mark, so whatever a name has beyond its 22
        // characters is passed over. When the marks run out, the remaining instruments keep their
        // descriptions.
        const std::size_t mark = text.find(kMark);
        if (mark == text.npos) return;
        text.remove_prefix(mark + 1);
        const std::string_view field = text.substr(0, kLongestName);
        // The next mark is itself below a blank, so a short name ends there and two marks in a row
        // give an empty name.
        const auto end = std::find_if(field.begin(), field.end(), [](char c) { return c < ' '; });
        engine::set_instrument_description(data, i, base::trim_trailing_blanks({field.begin(), end}));
    }
}

void import_order(const Header& header, engine::tFIXED_SONGDATA& data) {
    for (int i = 0; i < std::min(header.song_length, engine::kOrderEntries); ++i) {
        // A higher number leaves the entry as begin_song() made it.
        if (header.order[i] < kOrderablePatterns) data.pattern_order[i] = header.order[i];
    }
    // The restart becomes a jump in the entry after the last one played: length 10 and restart 2
    // put kOrderJump + 2 into entry 10. A song that fills the whole order has no entry left for
    // it. With length 0 the jump goes into entry 1, so that entry 0 is still played.
    if (header.restart_position < engine::kOrderEntries && header.song_length < engine::kOrderEntries) {
        data.pattern_order[std::max(header.song_length, 1)] = engine::kOrderJump + header.restart_position;
    }
}

std::unique_ptr<Song> begin_song_from(const Header& header, int tempo, const ImportOptions& options) {
    const int flags = engine::song_flag::kTremoloDepth.mask() | engine::song_flag::kVibratoDepth.mask();
    auto song = begin_song({.tempo = tempo, .speed = 6, .flags = flags}, options);
    engine::tFIXED_SONGDATA& data = song->data;
    for (std::uint8_t& locks : data.initial_lock_settings) {
        locks |= engine::track_lock::kSlideCarrier.mask() | engine::track_lock::kSlideModulator.mask();
    }
    for (int i = 1; i <= kInstrumentCount; ++i) {
        data.instruments[i] = import_sat_instrument(header.instruments[i]);
    }
    import_names(header.names, data);
    import_order(header, data);
    return song;
}

// As a SAT file stores it. There `high` and `low` are whole bytes, which only a sound file keeps below 16.
struct Event {
    // sat_file_loader() reads events as records of this type and counts them with sizeof, so the
    // fields must keep the file's order and stay one byte each.
    std::uint8_t note, instrument, effect, high, low;
};

// Their slides are four times as fine as ours.
Command convert_volume_slide(Effect effect, const Event& source) {
    if (source.high == 0 && source.low == 0) return command(effect, 0);
    // `high` wins when both are set: 9 and 5 give 9 / 4 = 2 and 0. The lower bound of 1 keeps a
    // slow slide, such as 3, from becoming 0.
    if (source.high >= 1 && source.high <= 15) return command(effect, std::max(1, source.high / 4), 0);
    return command(effect, std::max(1, source.low / 4));
}

Command convert_effect(const Event& source) {
    // From a SAT file this can exceed 255, as `high` and `low` may be 16 or more. The cases below
    // therefore check or reduce it where the range matters.
    const int param = source.high * 16 + source.low;
    switch (source.effect) {
    case 0x0: return command(Effect::arpeggio, param);
    case 0x1: return command(Effect::slide_up, param);
    case 0x2: return command(Effect::slide_down, param);
    case 0x3: return command(Effect::tone_portamento, param);
    case 0x4: return command(Effect::vibrato, param);
    case 0x5: return convert_volume_slide(Effect::tone_portamento_volume_slide, source);
    case 0x6: return convert_volume_slide(Effect::vibrato_volume_slide, source);
    case 0x8: return command(Switch::release_sound);
    case 0xA: return convert_volume_slide(Effect::volume_slide, source);
    case 0xB: return command_if(param < engine::kOrderEntries, command(Effect::position_jump, param));
    case 0xC: return command(Effect::set_instrument_volume, std::min(param % 256, kFullVolume));
    case 0xD: return command_if(param < kModuleLines, command(Effect::pattern_break, param));
    case 0xF:
        // 1 and 15 make 31, a speed; 2 and 0 make 32, a tempo in beats per minute.
        if (param < 32) return command(Effect::set_speed, param);
        return command_if(source.high < 16 && source.low < 16, command(Effect::set_tempo, tempo_from_bpm(param)));
    default: return {};
    }
}

tCHUNK convert_event(const Event& source, const Version& version) {
    tCHUNK event{};
    if (engine::is_note(source.note)) event.note = playable_note(source.note + version.note_shift);
    if (source.instrument <= kInstrumentCount) event.instrument = source.instrument;
    event.commands[1] = convert_effect(source);
    // Without a note the release moves to the note column as a key-off and frees the command.
    // Beside a note it has to stay a command, since the column is taken.
    if (event.note == 0 && event.commands[1].is(Switch::release_sound)) {
        event.note = engine::kKeyOff;
        event.commands[1] = {};
    }
    return event;
}

constexpr int kSa2EventBytes = 3;

// The bytes 33h 2Ah 40h give note 25, instrument 16 + 2 = 18, effect Ah, and 4 and 0 as its
// parameter. The fifth bit of the instrument is the lowest bit of the note byte.
Event read_sa2_event(ByteReader& in) {
    constexpr base::BitField kNote{1, 7}, kInstrumentHigh{0, 1};
    const int note_byte = in.u8();
    const int effect_byte = in.u8();
    const int param = in.u8();
    Event event;
    event.note = kNote.get(note_byte);
    event.instrument = base::from_nibbles(kInstrumentHigh.get(note_byte), base::high_nibble(effect_byte));
    event.effect = base::low_nibble(effect_byte);
    event.high = base::high_nibble(param);
    event.low = base::low_nibble(param);
    return event;
}

}  // namespace

ImportedSong sat_file_loader(ByteView file, const ImportOptions& options) {
    // The header of version 1: 4 + 1 + 31 * 11 + 496 + 255 + 6 bytes. Versions 5 and 6 need 1612,
    // so a file can pass this test and still end within its header, which in.ok() finds out below.
    constexpr std::size_t kSmallestHeader = 1103;
    constexpr int kPatternBytes = kModuleLines * kOpl2Channels * sizeof(Event);
    ByteReader in(file);
    if (file.size() < kSmallestHeader || !in.match(kSignature)) return not_this_format();
    const Version* version = find_version(ModuleFormat::sat, in.u8());
    if (!version) return not_this_format(LoadError::unknown_version);
    const Header header = read_header(in, *version);
    if (!in.ok()) return {formats::LoadResult::failed(LoadError::corrupted, formats::LoadStage::recognised)};

    auto song = begin_song_from(header, header.tempo, options);
    const int patterns = std::min(header.patterns, engine::kPatterns);
    // A file that ends early keeps its whole patterns; a partial one at the end is not read.
    for (int pattern = 0; pattern < patterns && in.remaining() >= kPatternBytes; ++pattern) {
        for_each_cell(kOpl2Channels, [&](int line, int track) {
            // Every call moves the reader on by one event, so the cells must be visited in the
            // order of the file.
            song->patterns[pattern][track][line] = convert_event(in.record<Event>(), *version);
        });
    }
    return finished(std::move(song), ModuleFormat::sat);
}

ImportedSong sa2_file_loader(ByteView file, const ImportOptions& options) {
    // The header of version 9: 1612 bytes up to the track table, 64 * 9 for the table and 2 before
    // the tracks. Past this test, neither version can run out of bytes before the tracks.
    constexpr std::size_t kLargestHeader = 2190;
    using TrackTable = std::array<base::Array1<std::uint8_t, kOpl2Channels>, kOrderablePatterns>;
    ByteReader in(file);
    if (file.size() < kLargestHeader || !in.match(kSignature)) return not_this_format();
    const Version* version = find_version(ModuleFormat::sa2, in.u8());
    if (!version) return not_this_format(LoadError::unknown_version);
    const Header header = read_header(in, *version);
    const auto track_table = in.record<TrackTable>();
    in.skip(version->bytes_before_tracks);
    // Track offsets count from here, not from the start of the file.
    ByteReader tracks = in.rest();

    // SA2 gives its tempo in beats per minute, whereas the SAT loader passes on the stored number
    // as it is.
    auto song = begin_song_from(header, tempo_from_bpm(header.tempo), options);
    for (int pattern = 0; pattern < std::min(header.patterns, kOrderablePatterns); ++pattern) {
        for (int track = 1; track <= kOpl2Channels; ++track) {
            const int number = track_table[pattern][track];
            // Tracks are numbered from 1, and 0 leaves the track as begin_song() made it.
            if (number == 0) continue;
            // Several places in the table can name the same track, so each one seeks afresh. Track
            // 3 starts after 2 * kModuleLines events of three bytes.
            tracks.seek((number - 1) * kModuleLines * kSa2EventBytes);
            for (int line = 0; line < kModuleLines; ++line) {
                song->patterns[pattern][track][line] = convert_event(read_sa2_event(tracks), *version);
            }
        }
    }
    return finished(std::move(song), ModuleFormat::sa2);
}

}  // namespace importers
