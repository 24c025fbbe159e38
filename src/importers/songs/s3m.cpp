// Scream Tracker 3 modules. Only the AdLib instruments sound; the sampled ones keep their names.
#include "base/rounding.hpp"
#include "base/strings.hpp"
#include "importers/songs/packed_rows.hpp"
#include "importers/songs/readers.hpp"
#include "importers/songs/s3m_pass.hpp"

namespace importers {
namespace {

using engine::kMelodicTracks;

struct Header {
    std::array<char, 28> song_name;
    std::uint8_t end_of_text, file_type;
    std::uint8_t reserved[2];
    Word order_count, instrument_count, pattern_count;
    std::uint8_t flags_and_versions[6];
    std::array<char, 4> signature;
    std::uint8_t global_volume, speed, bpm;
    std::uint8_t mixer_settings[13];
    // Counted from 1, so the index is the track number.
    base::Array1<std::uint8_t, 32> channel_settings;
};
// The offset is checked besides the size, because two misjudged fields could cancel out in the
// total.
static_assert(sizeof(Header) == 96 && offsetof(Header, speed) == 49);

struct Instrument {
    std::uint8_t type;
    std::array<char, 12> file_name;
    std::uint8_t reserved1[3];
    std::array<std::uint8_t, 12> registers;
    std::uint8_t volume;
    std::uint8_t reserved2[3];
    Word base_rate;
    std::uint8_t reserved3[14];
    std::array<char, 28> name;
    std::array<char, 4> signature;

    // Other types, such as samples, still pass through read_instruments for their name, volume and
    // tuning.
    bool is_adlib() const { return type >= 2 && type <= 7; }
    bool is_signed() const { return text_of(signature) == "SCRI" || text_of(signature) == "SCRS"; }
};
static_assert(sizeof(Instrument) == 80 && offsetof(Instrument, name) == 48);

constexpr int kEndOfText = 0x1A;
constexpr int kModuleType = 0x10;
constexpr int kUnusedChannel = 0xFF;
constexpr base::BitField kChannelDisabled{7, 1};
constexpr int kParagraph = 16;  // the unit of the file's pointers, of which 0 points at nothing

// What the patterns need to know of the instruments.
struct InstrumentTraits {
    engine::PerInstrument<int> default_volumes;
    engine::PerInstrument<int> transpositions{};

    // Full volume is the neutral value: convert_volume adds no command for it, so an instrument
    // the file lacks changes nothing.
    InstrumentTraits() { default_volumes.fill(kFullVolume); }
};

// Only unused channels at the end are cut off. With channels 1, 2 and 5 in use the count is 5,
// since the gap must keep its place. The result is at least 1.
int channel_count(const Header& header) {
    int last_used = header.channel_settings.size();
    while (last_used > 1 && header.channel_settings[last_used] == kUnusedChannel) --last_used;
    return std::min(last_used, kMelodicTracks);
}

void import_order(ByteView order, engine::tFIXED_SONGDATA& data) {
    constexpr int kSkip = 0xFE;
    constexpr int kEnd = 0xFF;
    for (int i = 0; i < std::min<int>(order.size(), engine::kOrderEntries); ++i) {
        // Entries keep their index, because position jumps refer to it. An end mark is not copied,
        // and the entry keeps the value it had.
        if (order[i] != kEnd) data.pattern_order[i] = order[i] == kSkip ? skip_entry(i) : order[i];
    }
}

bool read_instruments(ByteReader in, ByteReader pointers, engine::tFIXED_SONGDATA& data, InstrumentTraits& traits) {
    for (int i = 1; i <= engine::kInstruments && !pointers.at_end(); ++i) {
        const int pointer = pointers.u16();
        // The slot stays empty but its number is used up, so later instruments keep theirs.
        if (pointer == 0) continue;
        in.seek(pointer * kParagraph);
        const auto source = in.record<Instrument>();
        // The signature is demanded of AdLib instruments only. A failure here ends the import, but
        // what was read before stays in the song.
        if (!in.ok() || (source.is_adlib() && !source.is_signed())) return false;

        const std::string name = base::cut_at_nul(text_of(source.name));
        engine::set_instrument_description(data, i, instrument_title(name, text_of(source.file_name)));
        if (source.is_adlib()) data.instruments[i] = import_standard_instrument(source.registers);
        const Tuning tuning = tuning_of_base_rate(source.base_rate);
        data.instruments[i].fine_tune = tuning.fine_tune;
        // Only noted here; resolve_s3m_patterns applies it to the notes, once it knows which
        // instrument a note without a number uses.
        traits.transpositions[i] = tuning.semitones;
        traits.default_volumes[i] = source.volume;
    }
    return true;
}

// Slow slides are nearly doubled and fast ones tamed.
int slide_speed(int info) { return base::round_half_even(info <= 16 ? info * (2 - info / 16.0) : info / 8.0 + 16); }

Command convert_slide(int info, Effect plain, Effect fine, Extended2 extra_fine) {
    switch (base::high_nibble(info)) {
    // 0xEC gives 12 / 4 = 3, and 0xE2 is raised from 0 to 1. resolve_portamento stores this speed
    // unchecked, so a 0 would wipe out the remembered one.
    case 0xE: return command(extra_fine, std::max(1, base::low_nibble(info) / 4));
    case 0xF: return command(fine, base::low_nibble(info));
    // 8 becomes 8 * (2 - 0.5) = 12, and 0x60 becomes 96 / 8 + 16 = 28. 0 stays 0, which later
    // recalls the last speed.
    default: return command(plain, slide_speed(info));
    }
}

Command convert_volume_slide(int x, int y) {
    // The order of the tests matters: 0x0F has to be a plain slide down by 15, and would otherwise
    // match the fine slide up below.
    if (x == 0x0) return command(Effect::volume_slide, 0, y);
    if (x == 0xF) return command(Effect::fine_volume_slide, 0, y);
    if (y == 0x0) return command(Effect::volume_slide, x, 0);
    // 0x3F is a fine slide up by 3. With both nibbles between 1 and 14, as in 0x35, there is no
    // command.
    return command_if(y == 0xF, command(Effect::fine_volume_slide, x, 0));
}

Command convert_special(int x, int y) {
    switch (x) {
    // A y of 0 marks the start of a loop. Starts that the module leaves out are added by
    // resolve_s3m_patterns.
    case 0xB: return command(Extended::pattern_loop, y);
    case 0xC: return command(Extended2::note_cut, y);
    case 0xD: return command(Extended2::note_delay, y);
    case 0xE: return command(Extended2::pattern_delay_lines, y);
    default: return {};
    }
}

Command convert_effect(char letter, int info) {
    const int x = base::high_nibble(info);
    const int y = base::low_nibble(info);
    switch (letter) {
    case 'A': return command_if(info > 0, command(Effect::set_speed, info));
    case 'B': return command_if(info < 0xFF, command(Effect::position_jump, info));
    case 'C': return convert_pattern_break(info);
    case 'D': return convert_volume_slide(x, y);
    case 'E': return convert_slide(info, Effect::slide_down, Effect::fine_slide_down, Extended2::extra_fine_slide_down);
    case 'F': return convert_slide(info, Effect::slide_up, Effect::fine_slide_up, Extended2::extra_fine_slide_up);
    // Unlike E and F, this has no fine forms: 0xF2 is simply a speed, 242 / 8 + 16, rounded to 46.
    case 'G': return command(Effect::tone_portamento, slide_speed(info));
    case 'H': return command(Effect::vibrato, info);
    case 'I': return command(Effect::tremor, info);
    // Kept pending even with 0, so that the remembered parameter can still be filled in.
    case 'J': return command(kPendingArpeggio, info);
    case 'K': return command(Effect::vibrato_volume_slide, info);
    case 'L': return command(Effect::tone_portamento_volume_slide, info);
    // The nibbles change places: 0x83 is stored as 3 and 8.
    case 'Q': return command(Effect::multi_retrigger, y, x);
    case 'R': return command(Effect::tremolo, info);
    case 'S': return convert_special(x, y);
    // Values below 32 are not taken as a tempo and give no command.
    case 'T': return command_if(info >= 32, command(Effect::set_tempo, tempo_from_bpm(info)));
    case 'U': return command(Effect::extra_fine_vibrato, info);
    case 'V': return command(Effect::set_global_volume, std::min(info, kFullVolume));
    default: return {};
    }
}

// A volume in the event wins over the instrument's default. The default applies only where a note
// comes with an instrument number, so an instrument alone or a note off adds nothing.
Command convert_volume(const PackedEvent& source, const InstrumentTraits& traits) {
    if (source.volume) return command(Effect::set_instrument_volume, std::min(*source.volume, kFullVolume));
    if (source.note >= kNoteOffByte || source.instrument == 0) return {};
    const int volume = traits.default_volumes[source.instrument];
    return command_if(volume < kFullVolume, command(Effect::set_instrument_volume, volume));
}

tCHUNK convert_event(const PackedEvent& source, const InstrumentTraits& traits) {
    tCHUNK event{};
    // The stored semitone counts from 0 and note_of from 1, so 0x42 is octave 4, semitone 3.
    // kNoNoteByte takes this path too, as octave 15 and semitone 16, and relies on note_of to turn
    // it down.
    event.note = source.note == kNoteOffByte
                     ? engine::kKeyOff
                     : note_of(base::high_nibble(source.note), base::low_nibble(source.note) + 1);
    event.instrument = source.instrument;
    // The effect has to be in column 1, the one that the later pass resolves. The volume needs no
    // resolving.
    event.commands = {convert_effect(source.letter, source.info), convert_volume(source, traits)};
    return event;
}

bool read_patterns(ByteView file, ByteReader pointers, const InstrumentTraits& traits, Song& song) {
    for (int pattern = 0; pattern < engine::kPatterns && !pointers.at_end(); ++pattern) {
        const int pointer = pointers.u16();
        if (pointer == 0) continue;
        ByteReader in(file);
        in.seek(pointer * kParagraph);
        const std::size_t length = in.u16();  // which counts itself
        if (!in.ok()) return false;
        // Too short to count even itself. The subtraction below is unsigned and would wrap around
        // to a huge length.
        if (length < sizeof(Word)) continue;

        for (const PackedEvent& source : unpack_rows(in.take(length - sizeof(Word)))) {
            const int track = source.channel + 1;
            // Events can lie in channels that the header calls unused, so the track count grows
            // with them, up to the melodic tracks.
            song.data.nm_tracks = std::max<int>(song.data.nm_tracks, std::min(track, kMelodicTracks));
            if (track <= kMelodicTracks) song.patterns[pattern][track][source.line] = convert_event(source, traits);
        }
    }
    return true;
}

}  // namespace

ImportedSong s3m_file_loader(ByteView file, const ImportOptions& options) {
    ByteReader in(file);
    const auto header = in.record<Header>();
    if (!in.ok() || text_of(header.signature) != "SCRM") return not_this_format();
    // The signature fits by now, so the failure is reported as an unknown type.
    if (header.end_of_text != kEndOfText || header.file_type != kModuleType) {
        return not_this_format(LoadError::unknown_type);
    }
    // The three tables lie back to back behind the header and must be taken in this order.
    const ByteView order = in.take(header.order_count);
    const ByteView instrument_pointers = in.take(header.instrument_count * sizeof(Word));
    const ByteView pattern_pointers = in.take(header.pattern_count * sizeof(Word));
    if (!in.ok()) return unreadable();

    const SongSetup setup{.channels = channel_count(header),
                          .format_channels = kMelodicTracks,
                          .tempo = tempo_from_bpm(header.bpm),
                          .speed = header.speed,
                          .flags = engine::song_flag::kVolumeScaling.mask()};
    auto song = begin_song(setup, options);
    song->data.song_name = base::trim_trailing_blanks(base::cut_at_nul(text_of(header.song_name)));
    import_order(order, song->data);

    InstrumentTraits traits;
    // Instruments come first, as the patterns need their default volumes. If they fail, no pattern
    // is read.
    const bool whole = read_instruments(file, instrument_pointers, song->data, traits) &&
                       read_patterns(file, pattern_pointers, traits, *song);
    // Even half a song may be kept, and must have nothing pending then.
    resolve_s3m_patterns(*song, header.pattern_count, traits.transpositions);

    ImportedSong imported =
        whole ? finished(std::move(song), ModuleFormat::scream_tracker) : unfinished(std::move(song));
    for (int track = 1; track <= setup.channels; ++track) {
        // A disabled channel keeps its notes and is only muted. kUnusedChannel has bit 7 set as
        // well, so an unused channel in a gap is muted too.
        imported.muted_tracks[track] = kChannelDisabled.get(header.channel_settings[track]);
    }
    return imported;
}

}  // namespace importers
