/*
 * Plays an instrument from a file, a bank or the song by putting it into the song for the length
 * of one call. The test_instrument_alt overloads turn their source into Halves, which play lends
 * to song slots through LentInstrument before it hands the key to workspace::audition. The loans
 * end as they go out of scope, which gives the song its own data back. begin_audition runs before
 * a source is read, so F7 works even where there is nothing to play.
 */
#include "browsers/audition.hpp"

#include <algorithm>
#include <optional>

#include "base/paths.hpp"
#include "base/scope.hpp"
#include "engine/current_song.hpp"
#include "engine/voice.hpp"
#include "formats/instrument.hpp"
#include "importers/instruments.hpp"
#include "platform/files.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"

namespace browsers {
namespace {

using namespace engine;
using formats::InstrumentFile;
using formats::StoredInstrument;
using workspace::Macros;

// Half of a voice, and the song's instrument whose place it borrows.
struct Half {
    // The half's own data, so test_instrument_alt can change its table numbers without touching
    // the song's instrument.
    StoredInstrument data;
    int slot;

    bool is_empty() const { return workspace::is_empty_instrument(data.instrument, data.fmreg_table); }
    workspace::VoiceHalf voice() const { return {data.instrument, slot}; }
};

struct Halves {
    Half played;                // the instrument, or a pair's second
    std::optional<Half> first;  // a pair's first
};

// The macro engine reads an instrument and its tables from the song only, by number.
class [[nodiscard]] LentInstrument {
public:
    // The slot must be a valid index into all three song arrays. The halves of a pair need
    // different slots, or the second loan would cover the first.
    explicit LentInstrument(const Half& half)
        : instrument_(songdata.instruments[half.slot], half.data.instrument),
          table_(songdata.fmreg_tables[half.slot], half.data.fmreg_table),
          disabled_columns_(songdata.dis_fmreg_cols[half.slot], half.data.dis_fmreg_col) {}

private:
    base::ScopedValue<tZENKOVRA_INS> instrument_;
    base::ScopedValue<tREGISTER_TABLE> table_;
    base::ScopedValue<tDIS_FMREG_COL> disabled_columns_;
};

// Sees to F7, and says whether the key is one that plays.
bool begin_audition(ui::Key key) {
    // This comes before the look at F7, so F7 with a modifier resets nothing.
    if (ui::modifier_pressed()) return false;
    if (key == ui::kF7 || ui::key_is_down(ui::Scan::f7)) reset_all_channels();
    return workspace::starts_audition(key);
}

// The loans are locals, so they last until workspace::audition has returned. An empty played half
// silences the whole pair, while an empty first half only drops out and leaves the other to sound
// alone.
void play(ui::Key key, const Halves& halves) {
    if (halves.played.is_empty()) return;
    const LentInstrument of_played(halves.played);
    if (!halves.first || halves.first->is_empty()) return workspace::audition(key, {halves.played.voice()});

    const LentInstrument of_first(*halves.first);
    workspace::audition(key, {halves.played.voice(), halves.first->voice()});
}

// Without four-operator tracks in the song, each half of a pair is heard alone.
std::optional<InstrumentPair> get_bank_4op_pair(const tFIXED_SONGDATA& bank, int entry) {
    // The song's tracks decide here, not the bank's, because the entry is heard as this song could
    // use it.
    return songdata.track_4op_flags != 0 ? get_4op_pair_of(bank, entry) : std::nullopt;
}

// An entry's number serves both as the index into data and as the song slot to borrow: entry 7
// plays from slot 7, whichever instrument is current. For the pair 7 and 8, played is 8 and first
// is 7.
Halves halves_of(const tFIXED_SONGDATA& data, int instrument, Macros macros) {
    const auto half = [&](int number) -> Half {
        // The tables left out here keep their defaults. LentInstrument lends those too, so the
        // macros that the song has in this slot are not heard.
        if (macros == Macros::off) return {{.instrument = data.instruments[number]}, number};
        return {{.instrument = data.instruments[number],
                 .fmreg_table = data.fmreg_tables[number],
                 .dis_fmreg_col = data.dis_fmreg_cols[number]},
                number};
    };
    const auto pair = get_bank_4op_pair(data, instrument);
    if (!pair) return {half(instrument)};
    return {half(pair->second), half(pair->first)};
}

// The reader's error is dropped: a file that can't be read or understood gives nothing, and no
// message interrupts the list.
template <auto read>
std::optional<InstrumentFile> read_own_file(const std::string& path) {
    const auto bytes = platform::read_file(path);
    if (!bytes) return std::nullopt;
    const auto file = read(*bytes);
    return file ? std::optional(*file) : std::nullopt;
}

std::optional<InstrumentFile> read_foreign_file(const std::string& path,
                                                const importers::InstrumentImporter& importer) {
    const auto bytes = platform::read_file(path);
    if (!bytes) return std::nullopt;
    const auto foreign = importer.read(*bytes, importers::configured_ins_layout());
    if (!foreign) return std::nullopt;
    // Only the instrument is taken over. Without a second half it plays as a single one, with
    // default tables.
    return InstrumentFile{.first = {.instrument = foreign->instrument}};
}

std::optional<InstrumentFile> read_silently(const std::string& path) {
    // The key repeats while the disk is busy.
    const base::ScopedValue swallowed(ui::swallow_all_keys, true);
    const std::string extension = base::ExtOnly(path);
    if (extension == "q9i") return read_own_file<formats::read_q9i>(path);
    if (extension == "q9f") return read_own_file<formats::read_q9f>(path);
    if (const auto* importer = importers::find_instrument_importer(extension)) {
        return read_foreign_file(path, *importer);
    }
    return std::nullopt;
}

}  // namespace

void test_instrument_alt(ui::Key key, const FromFile& source) {
    if (!begin_audition(key)) return;
    const auto file = read_silently(source.path);
    if (!file) return;
    if (!file->second) return play(key, {{file->first, workspace::current_instrument}});

    // A pair needs two adjacent slots. With the last instrument current, slot becomes kInstruments
    // - 1 and the halves borrow the last two.
    const int slot = std::min(workspace::current_instrument, kInstruments - 1);
    play(key, {{*file->second, slot + 1}, Half{file->first, slot}});
}

void test_instrument_alt(ui::Key key, const FromBank& source) {
    if (!begin_audition(key)) return;
    // The entry's macros refer to arpeggio and vibrato tables by number, so the bank's tables must
    // be in the song before play starts.
    const base::ScopedValue shared_tables(songdata.arp_vib_tables, source.bank.arp_vib_tables);
    play(key, halves_of(source.bank, source.entry, source.macros));
}

void test_instrument_alt(ui::Key key, const FromSong& source) {
    if (!begin_audition(key)) return;
    Halves halves = halves_of(songdata, source.instrument, Macros::on);
    if (halves.played.is_empty()) return;

    // Without a new value this only saves the tables. It has to stand before the copies below,
    // which overwrite up to two of them.
    const base::ScopedValue shared_tables(songdata.arp_vib_tables);
    // A 0 is stored as well, so that the half uses no table, but nothing is copied for it. In a
    // pair only the second half gets the chosen numbers.
    const int arpeggio = halves.played.data.fmreg_table.arpeggio_table = source.arpeggio_table;
    const int vibrato = halves.played.data.fmreg_table.vibrato_table = source.vibrato_table;
    if (arpeggio != 0) songdata.arp_vib_tables[arpeggio].arpeggio = source.bank.arp_vib_tables[arpeggio].arpeggio;
    if (vibrato != 0) songdata.arp_vib_tables[vibrato].vibrato = source.bank.arp_vib_tables[vibrato].vibrato;
    play(key, halves);
}

void test_instrument_alt2(ui::Key key, const tZENKOVRA_INS& instrument) {
    // A blank entry is turned away only after begin_audition, so F7 still silences the chip on it.
    if (!begin_audition(key) || instrument == tZENKOVRA_INS{}) return;
    const int slot = workspace::current_instrument;
    const base::ScopedValue lent(songdata.instruments[slot], instrument);  // where it would go once taken
    workspace::audition(key, {{instrument, slot}});
}

void fselect_external_proc(const std::string& path, ui::Key key) { test_instrument_alt(key, FromFile{path}); }

}  // namespace browsers
