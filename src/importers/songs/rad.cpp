// Reality ADlib Tracker modules of version 1.0, whose patterns list only the lines and channels in use.
#include "importers/songs/conversion.hpp"
#include "importers/songs/readers.hpp"

namespace importers {
namespace {

// Filled directly from the file's bytes, so the order and size of the fields are the format
// itself.
struct Header {
    std::array<char, 16> signature;
    std::uint8_t version, flags;
};
static_assert(sizeof(Header) == 18);

constexpr int kVersion = 0x10;
// Flags of 0x86 mean a description, the normal timer and speed 6.
constexpr base::BitField kHasDescription{7, 1}, kSlowTimer{6, 1}, kSpeed{0, 5};

using PatternOffsets = std::array<Word, 32>;

// Reads up to and including the closing zero.
std::optional<Description> read_description(ByteReader& in) {
    constexpr int kRows = 22;
    constexpr int kNewLine = 1;
    Description text{.title = " RAD DESCRiPTiON ", .columns = 80, .lines = {""}};
    // The closing zero has to be consumed, because the instruments start right behind it.
    while (const char byte = static_cast<char>(in.u8())) {
        if (byte >= ' ') {
            text.lines.back() += byte;
        } else if (byte != kNewLine) {
            text.lines.back().append(byte, ' ');
        } else if (text.lines.size() < kRows) {
            // With 22 lines present, further line ends are ignored and the text runs on in the
            // last line.
            text.lines.emplace_back();
        }
    }
    return make_description(std::move(text), kRows);
}

// Each record is a number and its registers, and number 0 ends the list. The order follows
// directly.
void read_instruments(ByteReader& in, engine::tFIXED_SONGDATA& data) {
    while (const int number = in.u8()) data.instruments[number] = import_hsc_registers(in.take(kRegisterBytes));
}

void read_order(ByteReader& in, engine::tFIXED_SONGDATA& data) {
    // Takes the full stored length even if fewer entries fit, which leaves the reader at the
    // pattern offsets.
    const ByteView order = in.take(in.u8());
    std::copy_n(order.begin(), std::min(order.size(), data.pattern_order.size()), data.pattern_order.begin());
}

using Commands = base::Array1<Command, engine::kEffectColumns>;

// 1 to 49 slide down and 51 to 99 up. What does not fit one column's nibble spills into the other.
Commands convert_volume_slide(Effect effect, int param) {
    constexpr int kUp = 50;
    constexpr int kFastest = 15;
    // 100 and above give two empty columns, as do 0 and 50, whose speed is 0.
    if (param >= 2 * kUp) return {};
    const auto slide = [&](int speed) {
        speed = std::min(speed, kFastest);
        return command_if(speed > 0, param > kUp ? command(effect, speed, 0) : command(effect, 0, speed));
    };
    const int speed = param % kUp;
    // 70 is up at speed 20, split into 15 and 5. 49 gives 15 twice, and the remaining 19 are cut
    // to 15. Up to speed 15 the second column stays empty.
    return {slide(speed), slide(speed - kFastest)};
}

Commands convert_effect(int effect, int param) {
    switch (effect) {
    case 0x1: return {command(Effect::slide_up, param)};
    case 0x2: return {command(Effect::slide_down, param)};
    case 0x3: return {command(Effect::tone_portamento, param)};
    case 0x5: return convert_volume_slide(Effect::tone_portamento_volume_slide, param);
    case 0xA: return convert_volume_slide(Effect::volume_slide, param);
    case 0xC: return {command(Effect::set_instrument_volume, std::min(param, kFullVolume))};
    // Too high a line is clamped to the last one, so the break itself survives.
    case 0xD: return {command(Effect::pattern_break, std::min(param, kModuleLines - 1))};
    case 0xF: return {command(Effect::set_speed, param)};
    default: return {};
    }
}

tCHUNK read_event(ByteReader& in) {
    constexpr base::BitField kInstrumentHigh{7, 1}, kOctave{4, 3}, kSemitone{0, 4};
    constexpr int kKeyOffSemitone = 15;
    const int note_byte = in.u8();
    const int effect_byte = in.u8();
    const int effect = base::low_nibble(effect_byte);

    tCHUNK event{};
    // The parameter byte exists only when the effect is not 0. Reading it regardless would swallow
    // the next channel byte.
    event.commands = convert_effect(effect, effect != 0 ? in.u8() : 0);
    // The first column is enough to look at, since a slide that spills over has the same effect in
    // both.
    const bool glides = is_any_of(event.commands[1], {Effect::tone_portamento, Effect::tone_portamento_volume_slide});
    if (const int note = note_of(kOctave.get(note_byte), kSemitone.get(note_byte))) {
        event.note = note + 1;  // the format's octaves begin with C sharp
    } else if (kSemitone.get(note_byte) == kKeyOffSemitone && !glides) {
        event.note = engine::kKeyOff;
    }
    if (event.note != 0 && !glides) {
        // The instrument number has five bits, the top one in the note byte. Note byte 0xB1 and
        // effect byte 0x3A give 0x13, instrument 19. A gliding note names no instrument.
        event.instrument = base::from_nibbles(kInstrumentHigh.get(note_byte), base::high_nibble(effect_byte));
    }
    return event;
}

// Lines and channels are nested lists, each closed by bit 7 of its last member. That last member
// still carries data, hence the checks at the end of the loops.
void read_pattern(ByteReader in, engine::Pattern& pattern) {
    constexpr base::BitField kIsLast{7, 1}, kLine{0, 6}, kChannel{0, 4};
    int line_byte, channel_byte;
    do {
        line_byte = in.u8();
        do {
            // Without this, data that ends before the closing bits would keep the loops running,
            // as zeros never have bit 7 set.
            if (in.at_end()) return;
            channel_byte = in.u8();
            const tCHUNK event = read_event(in);  // what a cut record lacks is zero
            const int track = kChannel.get(channel_byte) + 1;
            // The event has been read by now even if its track is dropped, which keeps the reader
            // in step.
            if (track <= kOpl2Channels) pattern[track][kLine.get(line_byte)] = event;
        } while (!kIsLast.get(channel_byte));
    } while (!kIsLast.get(line_byte));
}

}  // namespace

ImportedSong rad_file_loader(ByteView file, const ImportOptions& options) {
    ByteReader in(file);
    const auto header = in.record<Header>();
    if (!in.ok() || text_of(header.signature) != "RAD by REALiTY!!") return not_this_format();
    if (header.version != kVersion) return not_this_format(LoadError::unknown_version);

    std::optional<Description> description;
    if (kHasDescription.get(header.flags)) description = read_description(in);

    const int speed = kSpeed.get(header.flags);
    const int tempo = kSlowTimer.get(header.flags) ? kSystemTimerTempo : 50;
    // A stored speed of 0 is replaced by 2.
    auto song = begin_song({.tempo = tempo, .speed = speed != 0 ? speed : 2}, options);
    read_instruments(in, song->data);
    read_order(in, song->data);
    const auto offsets = in.record<PatternOffsets>();
    // One check covers the instruments, the order and the offsets, before an offset is used.
    if (!in.ok()) return unreadable();

    for (std::size_t pattern = 0; pattern < offsets.size(); ++pattern) {
        const std::size_t offset = offsets[pattern];
        // An empty pattern has offset 0, and none can lie within the tables.
        if (offset < in.position() || offset >= file.size()) continue;
        // Offsets count from the start of the file. No length is stored, so the reader gets
        // everything up to the file's end and the closing bits stop it.
        read_pattern(file.subspan(offset), song->patterns[pattern]);
    }
    ImportedSong imported = finished(std::move(song), ModuleFormat::rad);
    imported.description = std::move(description);
    return imported;
}

}  // namespace importers
