// HSC modules, and MTK modules, which are HSC modules with names, packed and checksummed.
#include "base/crc.hpp"
#include "base/strings.hpp"
#include "formats/codecs/decoders.hpp"
#include "importers/songs/channel_instruments.hpp"
#include "importers/songs/readers.hpp"

namespace importers {
namespace {

constexpr int kInstrumentCount = 128;
constexpr int kPatternLimit = 50;
// 64 lines of 9 channels with 2 bytes each make 1152 bytes.
constexpr int kPatternBytes = kModuleLines * kOpl2Channels * 2;
constexpr int kKeyOffByte = 0x7F;
constexpr int kInstrumentChangeByte = 0x80;

// What both formats have before their patterns, but for the unused end of the order list.
struct Tables {
    base::Array1<std::array<std::uint8_t, kHscInstrumentBytes>, kInstrumentCount> instruments;
    std::array<std::uint8_t, 50> order;
};
static_assert(sizeof(Tables) == 1586);

// Where the two differ.
struct Dialect {
    // Bytes to skip after the 50 entries that are read, so the list takes 51 bytes in one format
    // and 129 in the other.
    int unused_order_entries;
    // Higher bytes are not copied, and their places keep what the empty song had.
    int highest_order_entry;
    std::uint8_t (*convert_level)(std::uint8_t level_register);
};

// HSC has the two bits of the key scale level the other way round.
std::uint8_t convert_hsc_level(std::uint8_t level_register) {
    // Swapping two bits exchanges 1 and 2 and leaves 0 and 3 as they are. The level in the other
    // bits of the register is untouched.
    constexpr int kMirrored[] = {0, 2, 1, 3};
    engine::fm::kKeyScaleLevel.set(level_register, kMirrored[engine::fm::kKeyScaleLevel.get(level_register)]);
    return level_register;
}

std::uint8_t convert_mtk_level(std::uint8_t level_register) {
    // Works on the whole register, with the key scale bits included: 0xC0 becomes 0x40, while 0x80
    // itself is kept.
    return level_register > 0x80 ? level_register / 3 : level_register;
}

constexpr Dialect kHsc{.unused_order_entries = 1, .highest_order_entry = 0xB0, .convert_level = convert_hsc_level};
constexpr Dialect kMtk{.unused_order_entries = 79, .highest_order_entry = 0xFE, .convert_level = convert_mtk_level};

Command convert_effect(int effect, int x) {
    // Each step of the parameter takes 4 off the full volume, so 15 takes off 60.
    const int volume = kFullVolume - 4 * x;
    switch (effect) {
    case 0x0: return command_if(x == 1, command(Effect::pattern_break, 0));
    // Values 0 to 14 become 1 to 15. 15 has to be held back, since 16 would not fit into the
    // nibble of an extended command.
    case 0x1: return command(Extended2::fine_tune_up, std::min(x + 1, 15));
    case 0x2: return command(Extended2::fine_tune_down, std::min(x + 1, 15));
    case 0xA: return command(Effect::set_carrier_volume, volume);
    case 0xB: return command(Effect::set_modulator_volume, volume);
    case 0xC: return command(Effect::set_instrument_volume, volume);
    case 0xF: return command(Effect::set_speed, x + 1);
    default: return {};
    }
}

tCHUNK read_event(ByteReader& in, const ImportOptions& options) {
    const int note_byte = in.u8();
    const int effect_byte = in.u8();
    tCHUNK event{};
    // After this byte the second one is an instrument counted from 0 and not an effect, so it must
    // not reach `convert_effect`. The key is released as well.
    if (note_byte == kInstrumentChangeByte) {
        event.note = engine::kKeyOff;
        event.instrument = effect_byte + 1;
        event.commands[1] = kInstrumentChange;
    } else {
        // The key-off byte is tested first, so that the semitone correction is applied to notes
        // alone.
        event.note = note_byte == kKeyOffByte ? engine::kKeyOff : import_channel_note(note_byte, options);
        event.commands[1] = convert_effect(base::high_nibble(effect_byte), base::low_nibble(effect_byte));
    }
    return event;
}

void import_tables(const Tables& tables, const Dialect& dialect, engine::tFIXED_SONGDATA& data) {
    for (std::size_t i = 0; i < tables.order.size(); ++i) {
        if (tables.order[i] <= dialect.highest_order_entry) data.pattern_order[i] = tables.order[i];
    }
    for (int i = 1; i <= kInstrumentCount; ++i) {
        data.instruments[i] = import_hsc_instrument(tables.instruments[i]);
        engine::tFM_INST_DATA& voice = data.instruments[i].fm_data;
        // Has to follow the import of the instrument, as it corrects the registers that were just
        // copied.
        voice.mod_ksl_level = dialect.convert_level(voice.mod_ksl_level);
        voice.car_ksl_level = dialect.convert_level(voice.car_ksl_level);
    }
}

// Null if the data ends before the order list does.
std::unique_ptr<Song> read_module(ByteReader in, const Dialect& dialect, const ImportOptions& options) {
    const auto tables = in.record<Tables>();
    if (!in.ok()) return nullptr;
    in.skip(dialect.unused_order_entries);
    // Must be worked out before the patterns are read, which uses up the reader. 2500 bytes hold 2
    // whole patterns and 196 bytes of a third.
    const int whole_patterns = static_cast<int>(std::min<std::size_t>(in.remaining() / kPatternBytes, kPatternLimit));

    auto song =
        begin_song({.tempo = kSystemTimerTempo, .speed = 2, .flags = engine::song_flag::kVolumeLock.mask()}, options);
    import_tables(tables, dialect, song->data);
    // Also begins a last pattern that is cut short. It is not counted as whole, so the walk ends
    // with it if the order list names it.
    for (int pattern = 0; pattern < kPatternLimit && !in.at_end(); ++pattern) {
        for_each_cell(kOpl2Channels,
                      [&](int line, int track) { song->patterns[pattern][track][line] = read_event(in, options); });
    }
    // Entries from 50 up are passed over. The walk needs the order list from `import_tables`, and
    // the instruments can be written out only when the patterns are there.
    const std::vector<Visit> visits =
        walk_order(*song, {.pattern_count = whole_patterns, .pattern_limit = kPatternLimit});
    write_channel_instruments(*song, visits, options);
    return song;
}

// 18 bytes of signature and two little-endian words, 22 in all. The rest of the file is the packed
// data.
struct MtkHeader {
    std::array<char, 18> signature;
    Word checksum, unpacked_size;
};
static_assert(sizeof(MtkHeader) == 22);

// Stands at the start of the unpacked data, in front of the tables: 130 strings of 34 bytes each.
struct MtkNames {
    base::BoundedString<33> song_name, composer;
    base::Array1<base::BoundedString<33>, kInstrumentCount> instruments;
};
static_assert(sizeof(MtkNames) == 4420);

constexpr std::string_view kMtkSignature = "mpu401tr\x92kk\xEEr@data";

void import_names(const MtkNames& names, engine::tFIXED_SONGDATA& data) {
    // Instrument names begin with ten characters that are not part of the name, so the text is
    // taken from index 10.
    constexpr int kAfterLabel = 10;
    data.song_name = base::TrimStr(names.song_name.view());
    data.composer = base::TrimStr(names.composer.view());
    for (int i = 1; i <= kInstrumentCount; ++i) {
        const std::string name = base::substring(names.instruments[i].view(), kAfterLabel);
        engine::set_instrument_description(data, i, base::trim_trailing_blanks(name));
    }
}

}  // namespace

// There is no signature to test, so a file passes as soon as it is long enough for the tables.
ImportedSong hsc_file_loader(ByteView file, const ImportOptions& options) {
    auto song = read_module(file, kHsc, options);
    return song ? finished(std::move(song), ModuleFormat::hsc) : unreadable();
}

ImportedSong mtk_file_loader(ByteView file, const ImportOptions& options) {
    ByteReader in(file);
    const auto header = in.record<MtkHeader>();
    if (!in.ok() || text_of(header.signature) != kMtkSignature) return not_this_format();

    const ByteView packed = in.rest();
    // The checksum covers the packed bytes, so damage is found before anything is unpacked.
    if (base::update_crc16(0, packed) != header.checksum) return unreadable(LoadError::crc_failed);
    // The size is a 16-bit word, so the buffer stays below 64 KiB. The decoder must fill it
    // exactly, or the module is refused.
    base::Bytes unpacked(header.unpacked_size);
    if (formats::rdc_decompress(packed, unpacked) != unpacked.size()) return unreadable();

    ImportOptions in_tune = options;
    // The semitone correction is meant for HSC files; here it is switched off in a copy, whatever
    // the caller asked for.
    in_tune.fix_c_note_bug = false;
    ByteReader content(unpacked);
    const auto names = content.record<MtkNames>();
    // The names come off first, so that the module starts at its tables. They can be entered only
    // afterwards, when there is a song to take them.
    auto song = read_module(content.rest(), kMtk, in_tune);
    if (!song) return unreadable();
    import_names(names, song->data);
    return finished(std::move(song), ModuleFormat::mtk);
}

}  // namespace importers
