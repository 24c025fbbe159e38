// Digital-FM modules, in which a change of instrument is an effect.
#include "base/strings.hpp"
#include "importers/songs/conversion.hpp"
#include "importers/songs/readers.hpp"

namespace importers {
namespace {

constexpr int kInstrumentCount = 32;

// Laid over the file's bytes, so order and sizes are fixed. A bounded string takes one byte more
// than its capacity: the song name fills 33 bytes and an instrument name 12.
struct Header {
    std::array<char, 4> signature;
    std::uint8_t version[2];
    base::BoundedString<32> song_name;
    std::uint8_t speed_minus_1;
    base::Array1<base::BoundedString<11>, kInstrumentCount> instrument_names;
    base::Array1<std::array<std::uint8_t, kRegisterBytes>, kInstrumentCount> instruments;
    std::array<std::uint8_t, engine::kOrderEntries> order;
    std::uint8_t unused;
};
static_assert(sizeof(Header) == 905);

// A note byte of 0xB5 says that an effect byte follows and names semitone 5 of octave 3, which is
// note 3 * 12 + 5 = 41.
constexpr base::BitField kHasEffect{7, 1}, kOctave{4, 3}, kSemitone{0, 4};
constexpr base::BitField kEffectKind{5, 3}, kEffectValue{0, 5};
constexpr int kKeyOffSemitone = 15;
constexpr int kEndOfOrder = 0x80;

// After the trimming, control characters are cut from the back one at a time. The test for an
// empty name must come first, as `back()` needs a character.
std::string instrument_name(std::string_view stored) {
    std::string name = base::TrimStr(stored);
    while (!name.empty() && name.back() < ' ') name.pop_back();
    return name;
}

void import_header(const Header& header, engine::tFIXED_SONGDATA& data) {
    data.song_name = base::TrimStr(header.song_name.view());
    // The end mark stops the copying, and the entries behind it keep what the empty song had.
    // Bytes above the mark become jumps to the next entry, so the positions of the others do not
    // shift: 0x90 at index 5 leads on to index 6.
    for (int i = 0; i < engine::kOrderEntries && header.order[i] != kEndOfOrder; ++i) {
        data.pattern_order[i] = header.order[i] < kEndOfOrder ? header.order[i] : skip_entry(i);
    }
    for (int i = 1; i <= kInstrumentCount; ++i) {
        data.instruments[i] = import_standard_instrument(header.instruments[i]);
        engine::set_instrument_description(data, i, instrument_name(header.instrument_names[i].view()));
    }
}

// An event takes one or two bytes, so a cell can be found only by reading those before it. Without
// an effect byte the kind is 0, which sets nothing.
tCHUNK read_event(ByteReader& in) {
    const int note_byte = in.u8();
    const int effect_byte = kHasEffect.get(note_byte) ? in.u8() : 0;
    const int semitone = kSemitone.get(note_byte);
    const int value = kEffectValue.get(effect_byte);

    tCHUNK event{};
    event.note = semitone == kKeyOffSemitone ? engine::kKeyOff : note_of(kOctave.get(note_byte), semitone);
    switch (kEffectKind.get(effect_byte)) {
    // Instruments are stored from 0 and ours count from 1, so values 0 to 31 become 1 to 32.
    case 1: event.instrument = value + 1; break;
    case 2: event.commands[1] = command(Effect::set_instrument_volume, value * 2); break;
    case 3: event.commands[1] = command(Effect::set_speed, value + 1); break;
    case 4: event.commands[1] = command(Effect::fine_slide_up, value); break;
    case 5: event.commands[1] = command(Effect::fine_slide_down, value); break;
    case 7: event.commands[1] = command(Effect::pattern_break, 0); break;
    }
    return event;
}

// Reads one numbered pattern and says whether it was whole.
bool read_block(ByteReader& in, Song& song) {
    const int pattern = in.u8();
    if (pattern >= engine::kPatterns) return false;
    // The walk over the cells cannot be left early, so this flag turns the remaining steps into
    // nothing once the data has run out. Events read until then stay in the song.
    bool whole = true;
    for_each_cell(kOpl2Channels, [&](int line, int track) {
        whole = whole && !in.at_end();
        if (whole) song.patterns[pattern][track][line] = read_event(in);
    });
    return whole;
}

// A change of instrument resets the volume and, unless the conversion is to be accurate, moves to the notes.
void carry_instruments_to_notes(Song& song, int blocks, const ImportOptions& options) {
    base::Array1<int, kOpl2Channels> current{};
    for (const Visit& visit : walk_order(song, {blocks})) {
        for_each_cell(kOpl2Channels, [&](int line, int track) {
            tCHUNK& stored = song.patterns[visit.pattern][track][line];
            tCHUNK event = stored;
            if (event.instrument != 0) {
                // An effect byte holds either an instrument or a command, so this overwrites no
                // other effect.
                event.commands[1] = command(Switch::reset_volume);
                current[track] = event.instrument;
            }
            // With instrument 5 set on a line without a note and a note three lines later, the
            // number is taken off the first event and written on the second.
            if (!options.accurate_conv) event.instrument = engine::is_note(event.note) ? current[track] : 0;
            if (visit.first) stored = event;
        });
    }
}

}  // namespace

ImportedSong dfm_file_loader(ByteView file, const ImportOptions& options) {
    ByteReader in(file);
    const auto header = in.record<Header>();
    if (!in.ok() || text_of(header.signature) != "DFM\x1A") return not_this_format();

    using namespace engine::song_flag;
    const int flags = kRestartSpeedUpdate.mask() | kVolumeLock.mask() | kTremoloDepth.mask() | kVibratoDepth.mask();
    // A stored 255 would make a speed of 256, which `begin_song` brings down to 255.
    auto song = begin_song({.tempo = 135, .speed = header.speed_minus_1 + 1, .flags = flags}, options);
    import_header(header, song->data);

    int blocks = 0;
    for (; !in.at_end(); ++blocks) {
        if (!read_block(in, *song)) return unfinished(std::move(song));
    }
    carry_instruments_to_notes(*song, blocks, options);
    return finished(std::move(song), ModuleFormat::digital_fm);
}

}  // namespace importers
