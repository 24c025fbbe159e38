#include "browsers/instrument_bank.hpp"

#include <algorithm>

#include "base/trace.hpp"
#include "browsers/audition.hpp"
#include "browsers/bank_list.hpp"
#include "browsers/bank_table.hpp"
#include "browsers/chosen_file.hpp"
#include "engine/current_song.hpp"
#include "formats/bank.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/texts.hpp"

namespace browsers {
namespace {

using namespace engine;
using formats::BankPairs;

constexpr int kNarrowWidth = 74, kWideWidth = 104;

std::string context_text(int count, BankLoading how) {
    const std::string counted = "~[~" + base::Num2Str(count) + "~/255]~";
    if (!how.bank_allowed) return counted;
    return ' ' + counted + workspace::key_hint("^ENTER", "LOAD COMPLETE BANK");
}

void q9b_lister_external_proc(const tFIXED_SONGDATA& bank, const ui::ListMenu& menu, ui::Key key) {
    draw_pair_markers(menu, bank, {});
    test_instrument_alt(key, FromBank{bank, menu.curr_pos(), workspace::Macros::off});
}

BankList list_of(const tFIXED_SONGDATA& bank, BankLoading how) {
    const int count = std::max(formats::count_bank_instruments(bank), 1);
    const BankColumns columns{.registers = has_room_for_registers(), .panning_and_tune = true};
    return {
        .header = bank_titles(columns),
        .items = bank_lines(bank, count, columns),
        .width = columns.registers ? kWideWidth : kNarrowWidth,
        .context = context_text(count, how),
        .terminate_keys = {ui::kEsc, ui::kEnter, ui::kCtrlEnter},
        .entry_count = count,
        .lister_external_proc = [&bank](ui::ListMenu& menu, ui::Key key) { q9b_lister_external_proc(bank, menu, key); },
    };
}

void take_entry(const tFIXED_SONGDATA& bank, int entry) {
    if (const auto pair = chosen_pair(bank, entry)) {
        formats::put_bank_pair(songdata, pair->to, bank, pair->from.first);
    } else {
        formats::put_bank_instrument(songdata, workspace::current_instrument, bank, entry);
    }
}

// Says whether anything was taken.
bool browse(const tFIXED_SONGDATA& bank, BankLoading how) {
    const ui::MenuResult choice = browse_bank(list_of(bank, how));
    if (choice.keystroke == ui::kEnter) {
        take_entry(bank, choice.item);
    } else if (choice.keystroke == ui::kCtrlEnter && how.bank_allowed) {
        formats::put_bank(songdata, bank, BankPairs::take_the_banks);
    } else {
        return false;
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
