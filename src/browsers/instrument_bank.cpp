#include "browsers/instrument_bank.hpp"

#include <algorithm>

#include "base/settings.hpp"
#include "base/trace.hpp"
#include "browsers/audition.hpp"
#include "browsers/bank_columns.hpp"
#include "browsers/bank_list.hpp"
#include "browsers/chosen_file.hpp"
#include "engine/current_song.hpp"
#include "engine/instrument_pairs.hpp"
#include "formats/bank.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"

namespace browsers {
namespace {

using namespace engine;
using base::PadStrRight;
using formats::BankPairs;
using workspace::current_instrument;

constexpr int kNarrowWidth = 74;
constexpr char kGap[] = "   ";
constexpr int kGapWidth = sizeof kGap - 1;

bool has_room_for_registers() { return base::config.screen_mode == 1 || base::config.screen_mode == 2; }

/// One line of the table, of titles or of values.
struct Line {
    std::string name, registers, panning, fine_tune, voice;

    std::string text() const {
        const std::string shown_registers =
            has_room_for_registers() ? PadStrRight(registers, kRegisterColumnsWidth) + kGap : "";
        return PadStrRight(name, kNameColumnWidth) + shown_registers + PadStrRight(panning, kPanningColumnWidth) +
               kGap + PadStrRight(fine_tune, kFineTuneColumnWidth) + kGap + voice;
    }
};

std::string entry_line(const tFIXED_SONGDATA& bank, int entry) {
    const tZENKOVRA_INS& instrument = bank.instruments[entry];
    return Line{name_column(bank, entry), register_columns(instrument.fm_data), panning_column(instrument),
                fine_tune_column(instrument), voice_column(instrument)}
        .text();
}

std::string context_text(int count, BankLoading how) {
    const std::string counted = "~[~" + base::Num2Str(count) + "~/255]~";
    if (!how.bank_allowed) return counted;
    return ' ' + counted + " ^ENTER " + ui::glyph::kHorizontal + ui::glyph::kTriangleRight + " LOAD COMPLETE BANK ";
}

void q9b_lister_external_proc(const tFIXED_SONGDATA& bank, const ui::ListMenu& menu, ui::Key key) {
    draw_pair_markers(menu, bank, {});
    test_instrument_alt(key, FromBank{bank, menu.curr_pos(), workspace::Macros::off});
}

BankList list_of(const tFIXED_SONGDATA& bank, BankLoading how) {
    const int count = std::max(formats::count_bank_instruments(bank), 1);
    BankList list{
        .header = {Line{.name = " iNSTRUMENT", .panning = "PANNiNG", .voice = "iNSTRUMENT"}.text(),
                   Line{" NAME    DESCRiPTiON", register_titles(), panning_title(), "F.TUNE", "VOiCE"}.text()},
        .width = kNarrowWidth + (has_room_for_registers() ? kRegisterColumnsWidth + kGapWidth : 0),
        .context = context_text(count, how),
        .terminate_keys = {ui::kEsc, ui::kEnter, ui::kCtrlEnter},
        .entry_count = count,
        .lister_external_proc = [&bank](ui::ListMenu& menu, ui::Key key) { q9b_lister_external_proc(bank, menu, key); },
    };
    for (int entry = 1; entry <= count; ++entry) list.items.push_back(entry_line(bank, entry));
    return list;
}

/// The chosen entry becomes the current instrument, and the other half of its pair lands beside it.
void take_entry(const tFIXED_SONGDATA& bank, int entry) {
    const auto pair = get_4op_pair_of(bank, entry);
    if (!pair) return formats::put_bank_instrument(songdata, current_instrument, bank, entry);
    const int slot = entry == pair->first ? current_instrument : std::max(current_instrument - 1, 1);
    formats::put_bank_pair(songdata, slot, bank, pair->first);
}

/// The song's pairs stay as they are, so a pair is taken whole only in place of another.
void take_entry_keeping_pairs(const tFIXED_SONGDATA& bank, int entry) {
    const auto pair = get_4op_pair_of(bank, entry);
    const auto target = get_4op_pair_of(songdata, current_instrument);
    if (!pair || !target) return formats::put_bank_instrument(songdata, current_instrument, bank, entry);
    formats::put_bank_pair(songdata, target->first, bank, pair->first);
}

/// Says whether anything was taken.
bool browse(const tFIXED_SONGDATA& bank, BankLoading how) {
    const ui::MenuResult choice = browse_bank(list_of(bank, how));
    if (choice.keystroke == ui::kCtrlEnter && how.bank_allowed) {
        formats::put_bank(songdata, bank, BankPairs::take_the_banks);
    } else if (choice.keystroke != ui::kEnter) {
        return false;
    } else if (ui::shift_pressed()) {
        take_entry_keeping_pairs(bank, choice.item);
    } else {
        take_entry(bank, choice.item);
    }
    return true;
}

}  // namespace

void q9b_file_loader(BankLoading how) {
    base::trace("ZNKVEXT5:q9b_file_loader");
    const auto bank =
        read_chosen_file(" Q9B LOADER ", [](base::ByteView file) { return formats::read_q9b(file, songdata); });
    if (!bank) return;

    if (!how.browse) {
        formats::put_bank(songdata, **bank, BankPairs::keep_the_songs);
    } else if (!browse(**bank, how)) {
        return;
    }
    workspace::load_flag = formats::LoadFlag::loaded;
}

}  // namespace browsers
