// Feeds arbitrary bytes to every importer, and plays the beginning of each song that comes out. The first byte
// chooses the format and the second the options.
#include <cstdlib>

#include "base/crc.hpp"
#include "engine/clock.hpp"
#include "engine/current_song.hpp"
#include "engine/playback.hpp"
#include "formats/codecs/decoders.hpp"
#include "importers/banks.hpp"
#include "importers/instruments.hpp"
#include "importers/songs.hpp"

namespace {

using namespace importers;
using base::ByteReader;
using base::Bytes;
using base::ByteView;
using namespace std::string_view_literals;

/// Bytes that a format insists on, which chance would take long to find.
struct Stamp {
    std::size_t offset;
    std::string_view bytes;
};

struct Target {
    std::string_view extension;
    std::vector<Stamp> stamps;
};

constexpr std::string_view kCffSignature = "<CUD-FM-File>\x1A\xDE\xE0";

const Target kTargets[] = {
    {"amd", {{1062, "ZeVoKiLuS\x10"}}},
    {"xms", {{1062, "PiRuLoT53\x11"}}},
    {"cff", {{0, kCffSignature}, {1537, "CUD-FM-File - SEND A POSTCARD -"}, {1672, "\x80"}}},
    {"cff", {{0, kCffSignature}, {19, "\x01"}, {47, " "}}},
    {"dfm", {{0, "DFM\x1A"}, {904, " "}}},
    {"fmk", {{0, "FMK!"}, {60, "\xF4\x02"}}},
    {"hsc", {{1586, " "}}},
    {"mtk", {{0, "mpu401tr\x92kk\xEEr@data"}, {22, "\x00"sv}}},
    {"rad", {{0, "RAD by REALiTY!!\x10"}}},
    {"s3m", {{28, "\x1A\x10"}, {44, "SCRM"}}},
    {"sat", {{0, "SAdT"}, {1611, " "}}},
    {"sa2", {{0, "SAdT"}, {2187, " "}}},
    {"cif", {{0, "<CUD-FM-Instrument>\x1A"}}},
    {"fin"},
    {"ins"},
    {"sbi", {{0, "SBI\x1A"}}},
    {"sgi"},
    {"bnk",
     {{0,
       "\x01\x00"
       "ADLIB-"sv}}},
    {"fib", {{0, "FIB\xF4"}}},
    {"ibk", {{0, "IBK\x1A"}}},
};

constexpr base::BitField kUnstamped{0, 1}, kAdjustTracks{1, 1}, kAccurate{2, 1}, kFixNotes{3, 1}, kInsLayout{4, 4};

void require(bool condition) {
    if (!condition) std::abort();
}

void put(Bytes& file, std::size_t offset, ByteView bytes) {
    file.resize(std::max(file.size(), offset + bytes.size()));
    std::copy(bytes.begin(), bytes.end(), file.begin() + offset);
}

void seal_mtk(Bytes& file) {
    constexpr std::size_t kChecksumAt = 18, kDataAt = 22;
    const ByteView packed = ByteView(file).subspan(kDataAt);
    Bytes unpacked(0xFFFF);
    base::ByteWriter fields;
    fields.u16(base::update_crc16(0, packed));
    fields.u16(formats::rdc_decompress(packed, unpacked).value_or(0));
    put(file, kChecksumAt, fields.data());
}

void stamp(Bytes& file, const Target& target) {
    for (const Stamp& stamp : target.stamps) put(file, stamp.offset, base::text_bytes(stamp.bytes));
    if (target.extension == "mtk") seal_mtk(file);
}

void require_editable_events(const engine::Pattern& pattern) {
    for (const engine::Track& track : pattern) {
        for (const engine::tCHUNK& event : track) {
            require(event.note <= engine::kHighestNote || event.note == engine::kKeyOff);
            for (const engine::Command command : event.commands) {
                require(static_cast<int>(command.effect) < engine::kEffectCount);
            }
        }
    }
}

/// The timer's handler is called directly: rendering the sound would take most of the time.
void play_a_moment(const engine::Song& song) {
    constexpr int kInterrupts = 300;
    engine::install_song(song);
    engine::start_playing();
    for (int i = 0; i < kInterrupts; ++i) engine::timer_poll_proc();
    engine::stop_playing();
}

void fuzz_song(const SongImporter& importer, ByteView file, int choices) {
    const ImportOptions options{.adjust_tracks = kAdjustTracks.get(choices) != 0,
                                .accurate_conv = kAccurate.get(choices) != 0,
                                .fix_c_note_bug = kFixNotes.get(choices) != 0};
    const ImportedSong imported = importer.read(file, options);
    require(imported.result.replaces_song() == (imported.song != nullptr));
    if (!imported.song) return;
    require_editable_events(imported.song->patterns[0]);
    play_a_moment(*imported.song);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto song = engine::make_empty_song();
    ByteReader in(ByteView(data, size));
    const Target& target = kTargets[in.u8() % std::size(kTargets)];
    const int choices = in.u8();
    const ByteView rest = in.rest();
    Bytes file(rest.begin(), rest.end());
    if (!kUnstamped.get(choices)) stamp(file, target);

    if (const SongImporter* importer = find_song_importer(target.extension)) {
        fuzz_song(*importer, file, choices);
    } else if (const InstrumentImporter* importer = find_instrument_importer(target.extension)) {
        const auto instrument = importer->read(file, static_cast<InsLayout>(kInsLayout.get(choices) % 3));
        if (instrument) store_instrument(song->data, 1, *instrument, target.extension);
    } else if (const auto bank = find_bank_importer(target.extension)->read(file)) {
        for (const BankEntry& entry : bank->entries) store_bank_entry(song->data, 1, entry);
    }
    return 0;
}
