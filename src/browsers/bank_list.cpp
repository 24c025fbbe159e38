/*
 * Runs the list window for a bank and remembers where the bar stood. The caller's BankList is
 * taken by value, so its header can be extended and its items moved into the menu.
 */
#include "browsers/bank_list.hpp"

#include <utility>

#include "browsers/chosen_file.hpp"
#include "ui/keyboard.hpp"
#include "workspace/position_bank.hpp"

namespace browsers {
namespace {

constexpr int kCompactLines = 20;
constexpr int kTallLines = 30;

}  // namespace

ui::MenuResult browse_bank(BankList list) {
    using workspace::instrument_path;
    // Once the program is quitting, no window opens, and callers see the same Esc as from a user
    // who backs out.
    if (ui::quit_program) return {.keystroke = ui::kEsc};

    list.header.push_back(base::repeat(ui::glyph::kDoubleHorizontal, list.width));
    ui::keyboard_reset_buffer();
    const ui::MenuResult result =
        ui::Menu(std::move(list.items), {.title = chosen_file_title(),
                                         .len = list.width,
                                         .lines = ui::is_default_screen_mode() ? kCompactLines : kTallLines,
                                         .start = workspace::get_bank_position(instrument_path, list.entry_count),
                                         .context = list.context,
                                         .topic = list.header,
                                         .selectable = list.selectable,
                                         .cycle_moves = false,
                                         .terminate_keys = list.terminate_keys,
                                         .ext_proc = list.lister_external_proc});
    // Stored for every way out of the menu, Esc included. Path and entry count must be the same
    // pair that get_bank_position was asked with, or the bar would not find its place again.
    workspace::add_bank_position(instrument_path, list.entry_count, result.item);
    ui::keyboard_reset_buffer();
    return result;
}

}  // namespace browsers
