// FM-Kingtracker modules: 18 channels with panning and four-operator pairs.
#include "base/strings.hpp"
#include "engine/track_layout.hpp"
#include "importers/songs/fmk_pass.hpp"
#include "importers/songs/packed_rows.hpp"
#include "importers/songs/readers.hpp"

namespace importers {
namespace {

using engine::FmField;
using engine::kMelodicTracks;

// The record is read whole for both file types, though type 2 lacks the last two bytes; the loader
// then steps back over them. Members are bytes or arrays of bytes, so no padding comes between
// them.
struct Header {
    std::array<char, 4> signature;
    std::array<char, 28> song_name, composer;
    std::uint8_t marker, file_type, flags, tempo, speed;
    std::uint8_t reserved[9];
    std::uint8_t order_count, instrument_count, pattern_count;
    std::uint8_t panning[5];  // four channels to a byte
    base::Array1<std::uint8_t, kMelodicTracks> channel_settings;
    std::uint8_t only_in_type_1[2];
};
static_assert(sizeof(Header) == 102 && offsetof(Header, order_count) == 74);

constexpr int kMarker = 0xF4;
constexpr base::BitField kStereo{0, 1}, kDeepTremolo{3, 1}, kDeepVibrato{4, 1};
constexpr base::BitField kChannelKind{0, 3};
constexpr int kFourOpChannel = 6;
constexpr int kUnusedChannel = 7;
constexpr int kHighestInstrument = 99;
// Indexed by the two bits a channel has in the header, hence four entries, of which the last
// repeats the centre. The panning effect uses the first three.
constexpr engine::Panning kPannings[] = {engine::kPanLeft, engine::kPanCenter, engine::kPanRight, engine::kPanCenter};

std::optional<Description> read_description(ByteReader& in) {
    constexpr int kRows = 24;
    Description text{.title = " FMK DESCRiPTiON ", .columns = 20};
    // The first byte gives the number of stored lines. Above 24 the rest is left unread, and below
    // it `make_description` adds the empty ones.
    text.lines.resize(std::min<int>(in.u8(), kRows));
    for (std::string& line : text.lines) line = in.text(text.columns);
    return make_description(std::move(text), kRows);
}

SongSetup setup_of(const Header& header) {
    using namespace engine::song_flag;
    // Counts down from the last channel to the last one in use, and stops at 1 even if none is.
    // With channels 12 to 18 unused the song gets 11; an unused channel between used ones is kept,
    // since the tracks keep their numbers.
    int channels = kMelodicTracks;
    while (channels > 1 && kChannelKind.get(header.channel_settings[channels]) == kUnusedChannel) --channels;
    return {.channels = channels,
            .format_channels = kMelodicTracks,
            .tempo = header.tempo,
            .speed = header.speed,
            .flags = kRestartSpeedUpdate.mask() | kVolumeLock.mask() | kVolumeScaling.mask() |
                     kPanningLock.bits(kStereo.get(header.flags)) | kTremoloDepth.bits(kDeepTremolo.get(header.flags)) |
                     kVibratoDepth.bits(kDeepVibrato.get(header.flags))};
}

void import_header(const Header& header, ByteView order, engine::tFIXED_SONGDATA& data) {
    constexpr int kEndOfOrder = 0xFF;
    data.song_name = base::trim_trailing_blanks(text_of(header.song_name));
    data.composer = base::trim_trailing_blanks(text_of(header.composer));
    for (int i = 0; i < std::min<int>(order.size(), engine::kOrderEntries); ++i) {
        // An end mark does not stop the loop: its entry stays as the empty song had it, and those
        // behind it are still copied to their own places.
        if (order[i] != kEndOfOrder) data.pattern_order[i] = order[i];
    }
    for (int track = 1; track <= kMelodicTracks; ++track) {
        const int pair = engine::kPairOfTrack[track];
        // Either track of a pair can switch the pair to four operators. Tracks that belong to no
        // pair have pair number 0 and are passed over, whatever their setting says.
        if (pair != 0 && kChannelKind.get(header.channel_settings[track]) == kFourOpChannel) {
            engine::pair_flag(pair).set(data.track_4op_flags, 1);
        }
        if (kStereo.get(header.flags)) {
            // Track 6 is the second channel of the second byte: (6 - 1) % 4 * 2 gives bit 2, and
            // (6 - 1) / 4 gives byte 1.
            const base::BitField field{(track - 1) % 4 * 2, 2};
            const engine::Panning panning = kPannings[field.get(header.panning[(track - 1) / 4])];
            engine::track_lock::kPanning.set(data.initial_lock_settings[track], panning);
        }
    }
}

// Both readers are taken by value and have their own positions: one runs down the list of offsets
// while the other jumps about in the file. At the first record that cannot be read it gives up,
// and the instruments before it stay in the song.
bool read_instruments(ByteReader in, ByteReader offsets, engine::tFIXED_SONGDATA& data) {
    for (int i = 1; !offsets.at_end(); ++i) {
        in.seek(offsets.u16());
        const auto source = in.record<FinRecord>();
        if (!in.ok()) return false;
        data.instruments[i] = import_fin_instrument(source.registers);
        engine::set_instrument_description(data, i, instrument_title(text_of(source.name), text_of(source.file_name)));
    }
    return true;
}

// The commands that set the registers of one operator.
struct OperatorCommands {
    FmField multiplier, key_scale_level;
    Extended attack, decay, sustain, release;
    base::BitField waveform;  // its half of the parameter
};

// The two tables differ in their fields and in the half of the waveform parameter, so that one
// conversion serves both the carrier and the modulator letter.
constexpr OperatorCommands kCarrier{
    FmField::carrier_multiplier, FmField::carrier_ksl,      Extended::carrier_attack, Extended::carrier_decay,
    Extended::carrier_sustain,   Extended::carrier_release, base::kHighNibble};
constexpr OperatorCommands kModulator{FmField::modulator_multiplier,
                                      FmField::modulator_ksl,
                                      Extended::modulator_attack,
                                      Extended::modulator_decay,
                                      Extended::modulator_sustain,
                                      Extended::modulator_release,
                                      base::kLowNibble};

// `x` chooses the register and `y` is its new value. Fields narrower than a nibble keep just their
// low bits: a key scale level of 6 becomes 2. Feedback belongs to the voice and not to an
// operator, so it is the same command for both.
Command convert_register_change(const OperatorCommands& op, int x, int y) {
    switch (x) {
    case 1: return command(op.multiplier, y);
    case 2: return command(op.key_scale_level, y & engine::fm::kKeyScaleLevel.max());
    case 3: return command(op.attack, y);
    case 4: return command(op.decay, y);
    case 5: return command(op.sustain, y);
    case 6: return command(op.release, y);
    case 7: {
        Command change = command(Effect::set_waveform, 0xFF);  // which changes neither operator
        // Overwrites one nibble and leaves the other at 0xF: waveform 2 gives 0x2F for the carrier
        // and 0xF2 for the modulator.
        op.waveform.set(change.param, y % engine::kWaveformCount);
        return change;
    }
    case 8: return command(Extended::feedback, y & engine::fm::kFeedback.max());
    default: return {};
    }
}

// The order of the tests decides the mixed cases. 0x04 slides down by 4 and 0x40 up by 4, both
// extra fine; 0xF4 and 0x4F are the fine slides down and up. 0x0F is caught by the first test and
// so is an extra fine slide by 15. 0x43 gives no command. 0x00 stays pending, because the
// direction to go on with is known only in the second pass.
Command convert_volume_slide(int x, int y) {
    if (x == 0x0) return y == 0 ? command(kPendingVolumeSlide, 0) : command(Extended2::extra_fine_volume_down, y);
    if (x == 0xF) return command(Effect::fine_volume_slide, 0, y);
    if (y == 0x0) return command(Extended2::extra_fine_volume_up, x);
    return command_if(y == 0xF, command(Effect::fine_volume_slide, x, 0));
}

// Speed and depth are taken from memory together or not at all: a single 0 means 1.
Command convert_oscillation(Effect effect, int x, int y) {
    // 0x50 becomes speed 5 and depth 1. 0x00 is passed on as it is, for the second pass to hand to
    // its memory.
    return x == 0 && y == 0 ? command(effect, 0) : command(effect, std::max(x, 1), std::max(y, 1));
}

Command convert_panning(int info, const Header& header) {
    if (!kStereo.get(header.flags) || info < 1 || info > 3) return {};
    // 1, 2 and 3 stand for left, centre and right, so the table is entered one lower.
    return command(Extended::panning, kPannings[info - 1]);
}

Command convert_effect(char letter, int info, const Header& header) {
    const int x = base::high_nibble(info);
    const int y = base::low_nibble(info);
    switch (letter) {
    case 'A': return command_if(info > 0, command(Effect::set_speed, info));
    case 'B': return command_if(info < 0xFF, command(Effect::position_jump, info));
    case 'C': return convert_register_change(kCarrier, x, y);
    case 'D': return convert_volume_slide(x, y);
    case 'E': return x == 0xF ? command(Effect::fine_slide_down, y) : command(Effect::slide_down, info);
    case 'F': return x == 0xF ? command(Effect::fine_slide_up, y) : command(Effect::slide_up, info);
    case 'G': return command(Effect::tone_portamento, info);
    case 'H': return convert_oscillation(Effect::vibrato, x, y);
    // The interval is doubled, and from 128 up it stays at 255, the most a parameter byte holds.
    case 'I': return command(Effect::retrigger, std::min(2 * info, 255));
    // Not a command to be played: `settle_arpeggio` deals with it in the second pass, after the
    // parameter has been looked up in memory.
    case 'J': return command(kPendingArpeggio, info);
    case 'M': return convert_register_change(kModulator, x, y);
    case 'P': return convert_pattern_break(info);
    case 'R': return convert_oscillation(Effect::tremolo, x, y);
    case 'S': return convert_panning(info, header);
    case 'T': return command(Effect::set_modulator_volume, engine::fm::kLevel.get(info));
    case 'U': return command(Effect::set_carrier_volume, engine::fm::kLevel.get(info));
    default: return {};
    }
}

tCHUNK convert_event(const PackedEvent& source, const Header& header) {
    constexpr int kNoVolume = 0xFF;
    tCHUNK event{};
    // The octave is in the high nibble and the semitone in the low one: 0x4A is note 4 * 12 + 10 =
    // 58. Semitones 0 and 13 to 15 give no note.
    event.note = source.note == kNoteOffByte ? engine::kKeyOff
                                             : note_of(base::high_nibble(source.note), base::low_nibble(source.note));
    if (source.instrument <= kHighestInstrument) event.instrument = source.instrument;
    event.commands[1] = convert_effect(source.letter, source.info, header);
    // The stored volume is an attenuation, so 0 is the loudest. It goes to the second column
    // because the first belongs to the effect letter.
    if (const int attenuation = source.volume.value_or(kNoVolume); attenuation != kNoVolume) {
        event.commands[2] = command(Effect::force_instrument_volume, std::max(0, kFullVolume - attenuation));
    }
    return event;
}

bool read_patterns(ByteView file, ByteReader offsets, const Header& header, Song& song) {
    for (int pattern = 0; pattern < engine::kPatterns && !offsets.at_end(); ++pattern) {
        const std::uint32_t offset = offsets.u32();
        // An offset of 0 marks a pattern without data. It is left empty but keeps its number, so
        // the patterns after it stay where the order list expects them.
        if (offset == 0) continue;
        ByteReader in(file);
        in.seek(offset);
        const int length = in.u16();
        if (!in.ok()) return false;

        for (const PackedEvent& source : unpack_rows(in.take(length))) {
            if (source.channel < 1 || source.channel > kMelodicTracks) continue;
            song.patterns[pattern][source.channel][source.line] = convert_event(source, header);
        }
    }
    return true;
}

}  // namespace

ImportedSong fmk_file_loader(ByteView file, const ImportOptions& options) {
    ByteReader in(file);
    const auto header = in.record<Header>();
    if (!in.ok() || text_of(header.signature) != "FMK!") return not_this_format();
    if (header.marker != kMarker || (header.file_type != 1 && header.file_type != 2)) {
        return not_this_format(LoadError::unknown_type);
    }
    // Type 2 has its order list where type 1 has the two extra bytes, at offset 100 instead of
    // 102.
    if (header.file_type == 2) in.seek(offsetof(Header, only_in_type_1));

    // These four follow one another in the file and are read in this order. The description lies
    // elsewhere, so the reader may jump to it only after the lists have been taken; the one check
    // below covers them all.
    const ByteView order = in.take(header.order_count);
    const int description_offset = in.u16();
    const ByteView instrument_offsets = in.take(header.instrument_count * sizeof(std::uint16_t));
    const ByteView pattern_offsets = in.take(header.pattern_count * sizeof(std::uint32_t));
    std::optional<Description> description;
    if (description_offset != 0) {
        in.seek(description_offset);
        description = read_description(in);
    }
    if (!in.ok()) return unreadable();

    auto song = begin_song(setup_of(header), options);
    import_header(header, order, song->data);
    // If the instruments fail, the patterns are not read at all.
    const bool whole =
        read_instruments(file, instrument_offsets, song->data) && read_patterns(file, pattern_offsets, header, *song);
    // Even half a song may be kept, and must have nothing pending then.
    resolve_fmk_patterns(*song, header.pattern_count);

    ImportedSong imported =
        whole ? finished(std::move(song), ModuleFormat::fm_kingtracker) : unfinished(std::move(song));
    imported.description = std::move(description);
    return imported;
}

}  // namespace importers
