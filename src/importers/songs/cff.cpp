// BoomTracker 4.0 modules, plain or packed.
#include "base/strings.hpp"
#include "importers/songs/cff_unpacker.hpp"
#include "importers/songs/channel_instruments.hpp"
#include "importers/songs/readers.hpp"
#include "platform/machine.hpp"

namespace importers {
namespace {

constexpr std::string_view kSignature = "<CUD-FM-File>\x1A\xDE\xE0";
constexpr std::string_view kCheckText = "CUD-FM-File - SEND A POSTCARD -";
constexpr std::size_t kLargestFile = 1'536'000;
constexpr std::size_t kPackedDataOffset = 48;
constexpr int kInstrumentCount = 47;
constexpr int kPatternCount = 37;  // all are converted, whatever the header says
constexpr int kKeyOffByte = 0x6D;

struct FileHeader {
    std::array<char, 16> signature;
    std::uint8_t before_packed[3];
    std::uint8_t packed;
    std::uint8_t after_packed[12];
};
static_assert(sizeof(FileHeader) == 32);

struct Instrument {
    std::array<std::uint8_t, kHscInstrumentBytes> registers;
    std::array<char, 20> name;
};

struct Header {
    base::Array1<Instrument, kInstrumentCount> instruments;
    std::uint8_t highest_pattern;
    std::array<char, kCheckText.size()> check_text;
    std::array<char, 20> composer, song_name;
    std::array<std::uint8_t, 65> order;
};
// 47 instruments of 32 bytes make 1504, then come the pattern number, 31 bytes of check text, two
// texts of 20 bytes and 65 order entries.
static_assert(sizeof(Header) == 1641);

struct Event {
    std::uint8_t note;
    char letter;
    std::uint8_t param;
};

struct Module {
    Header header;
    std::array<std::array<base::Array1<Event, kOpl2Channels>, kModuleLines>, kPatternCount> patterns;
};
// The patterns take 37 × 64 × 9 events of three bytes, or 63,936 bytes, after the header's 1641.
static_assert(sizeof(Module) == 65'577);

// The slowest of our tempos whose timer period is no longer than the module's.
int convert_tempo(int param) {
    constexpr int kLowestBpm = 22, kDefaultBpm = 125;
    constexpr int kPeriodAtTwoBpm = 1'412'926;
    const int bpm = param < kLowestBpm ? kDefaultBpm : param;
    // Halving drops the odd unit, so 124 and 125 both give a period of 22,789. The lower limit of
    // 22 keeps the divisor at 11 or more.
    const int period = kPeriodAtTwoBpm / (bpm / 2);
    int tempo = 1;
    while (tempo < engine::kHighestTempo && platform::kTimerClock / tempo > period) ++tempo;
    return tempo;
}

Command convert_depth(int param) {
    switch (param) {
    case 0x10: return command(Extended::tremolo_depth, 1);
    case 0x01: return command(Extended::vibrato_depth, 0);
    case 0x11: return command(Extended::vibrato_depth, 1);
    default: return command(Extended::tremolo_depth, 0);
    }
}

Command convert_effect(char letter, int param) {
    // The module's volume counts downwards: 0 is full volume, and a parameter of `kFullVolume` or
    // more is silence.
    const int volume = std::max(0, kFullVolume - param);
    switch (letter) {
    case 'A': return command_if(param > 0, command(Effect::set_speed, param));
    case 'B': return command_if(param < 4, command(Effect::set_waveform, param, 0));
    case 'C': return command(Effect::set_modulator_volume, volume);
    case 'D': return command(Effect::volume_slide, param);
    case 'E': return command_if(param > 0, command(Effect::slide_down, param));
    case 'F': return command_if(param > 0, command(Effect::slide_up, param));
    case 'G': return command(Effect::set_carrier_volume, volume);
    case 'H': return command_if(param > 0, command(Effect::set_tempo, convert_tempo(param)));
    // Only a marker, without the number: `convert_event` recognises it and fills in the
    // instrument. Parameters from 47 up have no instrument and give no command.
    case 'I': return command_if(param < kInstrumentCount, kInstrumentChange);
    case 'J': return command(Effect::arpeggio, param);
    case 'K': return command_if(param < engine::kOrderEntries, command(Effect::position_jump, param));
    case 'L': return command(Effect::pattern_break, 0);
    case 'M': return convert_depth(param);
    default: return {};
    }
}

tCHUNK convert_event(const Event& source, const ImportOptions& options) {
    tCHUNK event{};
    // The key-off byte must be singled out first, or it would be converted as if it were a note.
    event.note = source.note == kKeyOffByte ? engine::kKeyOff : import_channel_note(source.note, options);
    event.commands[1] = convert_effect(source.letter, source.param);
    // The module counts instruments from 0 and the song from 1, so parameter 0 means instrument 1
    // and 46 means 47.
    if (event.commands[1] == kInstrumentChange) event.instrument = source.param + 1;
    return event;
}

// J00 goes on with the channel's last arpeggio, whereas our 000 is no command at all.
void write_out_arpeggios(const Module& module, const std::vector<Visit>& visits, Song& song) {
    // Kept across patterns and updated in playing order, which is why the loop follows the visits
    // and not the pattern numbers. If a channel plays J47 and, in a later pattern, J00, the second
    // becomes 47 as well.
    base::Array1<int, kOpl2Channels> last_arpeggio{};
    for (const Visit& visit : visits) {
        for_each_cell(kOpl2Channels, [&](int line, int track) {
            const Event& source = module.patterns[visit.pattern][line][track];
            if (source.letter != 'J') return;
            if (source.param != 0) last_arpeggio[track] = source.param;
            // A pattern that is played again still updates the memory for what follows, but its
            // cells keep the values of the first visit. Before a channel's first arpeggio with a
            // parameter, J00 stays 0.
            if (visit.first) song.patterns[visit.pattern][track][line].commands[1].param = last_arpeggio[track];
        });
    }
}

void import_header(const Header& header, engine::tFIXED_SONGDATA& data) {
    data.song_name = base::TrimStr(text_of(header.song_name));
    data.composer = base::TrimStr(text_of(header.composer));
    for (std::size_t i = 0; i < header.order.size(); ++i) {
        // Entries above the highest pattern are left out, and the song's initial value remains in
        // their place.
        if (header.order[i] <= header.highest_pattern) data.pattern_order[i] = header.order[i];
    }
    for (int i = 1; i <= kInstrumentCount; ++i) {
        // Twelve bytes go in, but only the eleven registers are used; the last byte isn't taken as
        // fine tune here.
        data.instruments[i] = import_hsc_registers(header.instruments[i].registers);
        engine::set_instrument_description(data, i, base::trim_trailing_blanks(text_of(header.instruments[i].name)));
    }
}

ImportedSong import_module(ByteReader in, const ImportOptions& options) {
    // On the heap because of its 65,577 bytes. A plain file is let in with no more than a full
    // header, so the patterns may be cut short.
    const auto module = std::make_unique<Module>();
    in.read(base::writable_bytes_of(*module));

    auto song = begin_song({.tempo = 51, .speed = 6, .flags = engine::song_flag::kVolumeLock.mask()}, options);
    import_header(module->header, song->data);
    for (int pattern = 0; pattern < kPatternCount; ++pattern) {
        for_each_cell(kOpl2Channels, [&](int line, int track) {
            song->patterns[pattern][track][line] = convert_event(module->patterns[pattern][line][track], options);
        });
    }
    // An order list that does not begin with a pattern is not followed at all.
    if (song->data.pattern_order[0] < kPatternCount) {
        // Walks the converted song, so the order list and all the patterns must be in place by
        // now. Both steps below rely on the same visits.
        const std::vector<Visit> visits =
            walk_order(*song, {.pattern_count = module->header.highest_pattern, .pattern_limit = kPatternCount});
        write_out_arpeggios(*module, visits, *song);
        write_channel_instruments(*song, visits, options);
    }
    return finished(std::move(song), ModuleFormat::boom_tracker);
}

}  // namespace

ImportedSong cff_file_loader(ByteView file, const ImportOptions& options) {
    ByteReader in(file);
    const auto file_header = in.record<FileHeader>();
    if (!in.ok() || text_of(file_header.signature) != kSignature || file.size() > kLargestFile) {
        return not_this_format();
    }

    // The signature has matched, so failures from here on are reported as an unreadable module and
    // no longer as another format.
    if (file_header.packed == 1) {
        // Packed data begins at byte 48, whereas a plain module follows the 32-byte file header at
        // once.
        in.seek(kPackedDataOffset);
        const std::optional<base::Bytes> module = cff_unpack(in.rest(), sizeof(Module));
        // The text must turn up at byte 1505 and nowhere earlier. This also rejects output that
        // ends before it.
        if (!module || base::as_text(*module).find(kCheckText) != offsetof(Header, check_text)) {
            return unreadable(LoadError::decompression_failed);
        }
        return import_module(*module, options);
    }

    const ByteView module = in.rest();
    // The size is tested first because `substr` throws if its start lies beyond the end of the
    // text.
    if (module.size() < sizeof(Header) ||
        !base::as_text(module).substr(offsetof(Header, check_text)).starts_with(kCheckText)) {
        return unreadable();
    }
    return import_module(module, options);
}

}  // namespace importers
