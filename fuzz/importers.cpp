// Feeds arbitrary bytes to every importer, and plays the beginning of each song that comes out. An input is three
// letters of extension and the file; scripts/fuzz provides some of every format to start from.
#include <algorithm>

#include "base/crc.hpp"
#include "engine/chip_registers.hpp"
#include "engine/clock.hpp"
#include "engine/current_song.hpp"
#include "engine/playback.hpp"
#include "formats/codecs/decoders.hpp"
#include "importers/banks.hpp"
#include "importers/instruments.hpp"
#include "importers/songs.hpp"
#include "large_blocks.hpp"
#include "require.hpp"

namespace {

using namespace importers;
using base::ByteReader;
using base::Bytes;
using base::ByteView;

constexpr base::BitField kAdjustTracks{0, 1}, kAccurate{1, 1}, kFixNotes{2, 1}, kInsLayout{3, 2}, kSeal{5, 3};

// Gives an MTK file the checksum and the unpacked size that chance would never find.
void seal_mtk(Bytes& file) {
    constexpr std::size_t kChecksumAt = 18, kDataAt = 22;
    if (file.size() < kDataAt) return;
    const ByteView packed = ByteView(file).subspan(kDataAt);
    static std::uint8_t unpacked[0xFFFF];
    base::ByteWriter fields;
    fields.u16(base::update_crc16(0, packed));
    fields.u16(formats::rdc_decompress(packed, unpacked).value_or(0));
    std::copy(fields.data().begin(), fields.data().end(), file.begin() + kChecksumAt);
}

void require_editable_events(const engine::Pattern& pattern) {
    constexpr int kForeignLines = 64;
    for (const engine::Track& track : pattern) {
        for (const engine::tCHUNK& event : std::span(track).first(kForeignLines)) {
            require(event.note <= engine::kHighestNote || event.note == engine::kKeyOff);
            for (const engine::Command command : event.commands) {
                require(static_cast<int>(command.effect) < engine::kEffectCount);
            }
        }
    }
}

// Without the chip, which would use most of the time.
void play_a_moment(const engine::Song& song) {
    constexpr int kInterrupts = 100;
    engine::opl3out = [](int, int) {};
    engine::install_song(song);
    engine::start_playing();
    for (int i = 0; i < kInterrupts; ++i) engine::timer_poll_proc();
    engine::stop_playing();
}

// An extension that no importer has sends the file the player's way, to all of them in turn.
void fuzz_song(std::string_view extension, ByteView file, int choices) {
    const ImportOptions options{.adjust_tracks = kAdjustTracks.get(choices) != 0,
                                .accurate_conv = kAccurate.get(choices) != 0,
                                .fix_c_note_bug = kFixNotes.get(choices) != 0};
    const SongImporter* importer = find_song_importer(extension);
    const ImportedSong imported = importer ? importer->read(file, options) : import_any_song(file, extension, options);
    require(imported.result.replaces_song() == (imported.song != nullptr));
    if (!imported.song) return;
    require_editable_events(imported.song->patterns[0]);
    play_a_moment(*imported.song);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto song = engine::make_empty_song();
    ByteReader in(ByteView(data, size));
    const std::string extension = in.text(3);
    const ByteView rest = in.rest();
    // Taken from the whole file: a byte of their own would hardly ever be the one that is mutated.
    const int choices = base::update_crc16(0, rest);
    Bytes file(rest.begin(), rest.end());
    if (extension == "mtk" && kSeal.get(choices) != 0) seal_mtk(file);

    if (const InstrumentImporter* importer = find_instrument_importer(extension)) {
        const auto instrument = importer->read(file, static_cast<InsLayout>(kInsLayout.get(choices) % 3));
        if (instrument) store_instrument(song->data, 1, *instrument, extension);
    } else if (const BankImporter* importer = find_bank_importer(extension)) {
        const auto bank = importer->read(file);
        if (bank && !bank->entries.empty()) store_bank_entry(song->data, 1, bank->entries.back());
    } else {
        fuzz_song(extension, file, choices);
    }
    return 0;
}
