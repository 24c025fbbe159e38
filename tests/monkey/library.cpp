/*
 * Makes the files for the trials in memory, from a single `Dice` with a fixed seed. Own songs are
 * built as `Song` objects and written by the program's own writers; foreign files start from the
 * fixture's valid skeletons, with noise only in chosen regions, or are a mark followed by noise,
 * or plain noise. `make_library` ties these together and cuts the last extreme song into its
 * parts: patterns, instruments and banks. As all share one sequence of rolls, adding or moving a
 * roll changes the files made after it.
 */
#include "monkey/library.hpp"

#include <memory>

#include "engine/instrument_pairs.hpp"
#include "engine/song.hpp"
#include "formats/bank.hpp"
#include "formats/instrument.hpp"
#include "formats/module.hpp"
#include "formats/pattern.hpp"
#include "importers/files.hpp"
#include "monkey/dice.hpp"
#include "platform/files.hpp"

namespace monkey {
namespace {

using namespace engine;
using namespace importers::test;
using base::writable_bytes_of;

// The pair is this instrument and the next, 3 and 4, both of which are among `kWildInstruments`.
constexpr int kPairedInstrument = 3;

enum class Events { playable, wild };

struct Extreme {
    const char* name;
    int tracks;
    int lines;
    Events events;
};

// The smallest and largest sizes in each direction, then contents that no editor would make. The
// last entry also supplies the separate files of `parts_of`, so its place matters.
constexpr Extreme kExtremes[] = {
    {"dot.q9m", 1, 1, Events::playable},         {"column.q9m", 1, kLines, Events::playable},
    {"row.q9m", kTracks, 1, Events::playable},   {"full.q9m", kTracks, kLines, Events::playable},
    {"wild.q9m", kTracks, kLines, Events::wild}, {"odd.q9m", 7, 13, Events::wild},
};

// Noise is slow to compress, so it is only where a cursor is likely to come by.
constexpr int kWildInstruments[] = {1, 2, 3, 4, 5, 6, 17, kInstruments - 1, kInstruments};
constexpr int kWildPatterns = 3;

// A playable event is blank half of the time. A wild one is raw noise in half of the cases, and
// otherwise falls like a playable one, so a quarter stay blank.
tCHUNK random_event(Dice& dice, Events kind) {
    tCHUNK event{};
    if (kind == Events::wild && dice.one_in(2)) {
        dice.scramble(writable_bytes_of(event));
    } else if (dice.one_in(2)) {
        const int note = dice.between(1, kHighestNote);
        // Three of the six choices are the plain note, so half of these events play one; the rest
        // are no note, a fixed note or a key-off.
        event.note = dice.pick({0, note, note, note, kFixedNoteMark + note, kKeyOff});
        event.instrument = dice.one_in(4) ? 0 : dice.pick(kWildInstruments);
        for (Command& command : event.commands) {
            if (dice.one_in(2)) command = {static_cast<Effect>(dice.below(kEffectCount)), dice.byte()};
        }
    }
    return event;
}

void scramble_instruments(Dice& dice, tFIXED_SONGDATA& data) {
    for (const int i : kWildInstruments) {
        dice.scramble(writable_bytes_of(data.instruments[i]));
        dice.scramble(writable_bytes_of(data.fmreg_tables[i]));
        dice.scramble(writable_bytes_of(data.arp_vib_tables[i]));
        // A random length from the front, at least one byte short of the whole.
        dice.scramble(writable_bytes_of(data.dis_fmreg_cols[i]).first(dice.below(sizeof(tDIS_FMREG_COL))));
        // Set after the noise, which would overwrite them. They point to tables that have
        // contents, so that macros really run.
        data.fmreg_tables[i].arpeggio_table = dice.pick(kWildInstruments);
        data.fmreg_tables[i].vibrato_table = dice.pick(kWildInstruments);
        set_instrument_description(data, i, base::as_text(dice.noise(dice.below(Name::kCapacity))));
    }
    add_4op_flag(data, kPairedInstrument);
    add_4op_flag(data, kInstruments - 1);
}

std::unique_ptr<Song> extreme_song(Dice& dice, const Extreme& extreme) {
    auto song = make_empty_song();
    tFIXED_SONGDATA& data = song->data;
    data.nm_tracks = extreme.tracks;
    data.patt_len = extreme.lines;
    data.song_flags = dice.byte();
    data.track_4op_flags = dice.byte();
    data.macro_speedup = dice.between(1, 4);
    dice.scramble(writable_bytes_of(data.initial_lock_settings));
    scramble_instruments(dice, data);

    // Most entries are one of the three filled patterns. One in eight is any byte, which may name
    // an empty pattern or, from 0x80 up, a jump.
    for (std::uint8_t& entry : data.pattern_order) entry = dice.one_in(8) ? dice.byte() : dice.below(kWildPatterns);
    for (int pattern = 0; pattern < kWildPatterns; ++pattern) {
        // Tracks count from 1 and lines from 0.
        for (int track = 1; track <= extreme.tracks; ++track) {
            for (int line = 0; line < extreme.lines; ++line) {
                song->patterns[pattern][track][line] = random_event(dice, extreme.events);
            }
        }
    }

    if (extreme.events == Events::wild) {
        // The ends of the ranges: a byte's 0 and 255 for the rows, and the least and greatest
        // 16-bit numbers for the fine tune.
        data.speed = dice.pick({0, 1});
        data.rows_per_beat = dice.pick({0, 255});
        data.tempo_finetune = dice.pick({-32'768, 32'767});
        dice.scramble(writable_bytes_of(data.song_name));
        dice.scramble(writable_bytes_of(data.pattern_names[1]));
        dice.scramble(writable_bytes_of(data.message_board.lines));
    }
    return song;
}

std::vector<LibraryFile> foreign_songs(Dice& dice) {
    // The mark fills 16 bytes and the next two follow it, so the description starts at 18. Its
    // control bytes stand for line ends and runs of blanks.
    const File described_rad = File().text(0, "RAD by REALiTY!!").append({0x10, 0x86}).text(18, "one\x01two\x07 three");
    // 0xE0 announces all three parts on channel 0: note 0x41 with instrument 1, volume 40, and
    // command 8 with 0x42. The 0 ends the row. 0x21 is channel 1 with only a note and an
    // instrument.
    const Bytes rows{0xE0, 0x41, 1, 40, 8, 0x42, 0, 0x21, 0x35, 1, 0};
    // Noise stays off the fields by which a file is recognised. In noise.sat, for instance, it
    // starts at 5, after the mark and the version, and 2880 bytes fill one pattern.
    return {
        {"noise.amd", amd(0x10).put(0, dice.noise(900)).put(1072, dice.noise(1728)).bytes},
        {"noise.hsc", hsc().put(0, dice.noise(1536)).put(1587, dice.noise(1152)).bytes},
        {"noise.sat", sat(6, dice.noise(2880)).put(5, dice.noise(400)).bytes},
        {"cut short.dfm", dfm().put(777, {0, 1, 0x80}).put(904, {2}).append({0}).append(dice.noise(1200)).bytes},
        {"notes.fmk", fmk({0xE1, 0x41, 1, 40, 8, 0x42, 0}).put(kInstrumentAt, dice.noise(48)).bytes},
        {"notes.s3m", s3m({rows, rows}, {0, 0xFE, 1, 0xFF}).put(kInstrumentAt + 16, dice.noise(12)).bytes},
        {"worded.rad", File(described_rad).append({0, 0, 1, 0}).append(Bytes(64)).bytes},
    };
}

std::vector<LibraryFile> foreign_instruments(Dice& dice) {
    constexpr int kBnkEntries = 40;
    File bank = bnk(kBnkEntries).put(kRecordsAt, dice.noise(kNamesAt - kRecordsAt));
    // A name entry has 12 bytes, and the noise leaves the first two as they are. Only every second
    // entry gets it, so ordinary names stand between the odd ones.
    for (int i = 0; i < kBnkEntries; i += 2) bank.put(kNamesAt + 12 * i + 2, dice.noise(10));
    return {
        {"noise.bnk", bank.bytes},
        {"empty.bnk", bnk(0).bytes},
        {"noise.fib", File().text(0, "FIB\xF4").word(4, 20).append(dice.noise(700)).bytes},
        {"noise.ibk", File().text(0, "IBK\x1A").append(dice.noise(128 * 25)).bytes},
        {"noise.cif", File().text(0, "<CUD-FM-Instrument>\x1A").append(dice.noise(32)).bytes},
        {"noise.sbi", File().text(0, "SBI\x1A").append(dice.noise(48)).bytes},
        {"noise.fin", dice.noise(64)},
        {"noise.ins", dice.noise(12)},
        {"noise.sgi", dice.noise(26)},
    };
}

// Besides proper files there are some to stumble over: a bank cut in half, a bank that calls
// itself a song, an empty file, and a path with bytes that are not UTF-8, a very long name and an
// extension in capitals.
std::vector<LibraryFile> parts_of(const Song& song) {
    const Bytes bank = formats::write_q9b(song.data);
    const Bytes macro_bank = formats::write_q9w(song.data);
    return {
        {"wild.q9t", formats::write_q9t(song.data, song.patterns)},
        {"wild.q9p", formats::write_q9p(song.data, song.patterns, 1)},
        {"single.q9i", formats::write_q9i(song.data, 1)},
        {"pair.q9i", formats::write_q9i(song.data, kPairedInstrument)},
        {"single.q9f", formats::write_q9f(song.data, 1)},
        {"pair.q9f", formats::write_q9f(song.data, kPairedInstrument)},
        {"bank.q9b", bank},
        {"bank.q9w", macro_bank},
        {"Folder/half.q9w", File().append(macro_bank).cut(macro_bank.size() / 2).bytes},
        {"Folder/a bank.q9m", bank},
        {"Folder/nothing.q9i", {}},
        {"Folder/~`^$ \xC3\xA4\xFF/" + std::string(200, 'w') + ".Q9B", bank},
    };
}

}  // namespace

Library make_library() {
    Dice dice(0);
    // Braced initializers are evaluated from left to right, so the songs get their rolls before
    // the instruments on every compiler.
    Library library{.foreign_songs = foreign_songs(dice), .others = foreign_instruments(dice)};
    // Throws if the demo cannot be read, so a missing file stops the run before the first trial.
    library.own_songs.push_back({"demo.q9m", platform::read_file(PROJECT_ROOT "/examples/demo.q9m").value()});

    std::unique_ptr<Song> song;
    for (const Extreme& extreme : kExtremes) {
        song = extreme_song(dice, extreme);
        library.own_songs.push_back({extreme.name, formats::write_q9m(song->data, song->patterns)});
    }
    // `song` still holds the last of `kExtremes` here.
    for (LibraryFile& file : parts_of(*song)) library.others.push_back(std::move(file));
    return library;
}

}  // namespace monkey
