/*
 * Lists a bank's instruments in a menu and takes one of them, a pair or the whole bank into the
 * song. browse_instruments builds a new InstrumentList for each round; the list's callback redraws
 * the preview and plays notes while the menu runs, and the key that ended the menu decides what
 * follows. Help and the table browser lead back to the list, and the other keys leave. When the
 * source is bound to an instrument, current_instrument follows the highlight.
 */
#include "browsers/macros/instrument_browser.hpp"

#include <utility>

#include "base/strings.hpp"
#include "base/trace.hpp"
#include "browsers/audition.hpp"
#include "browsers/bank_table.hpp"
#include "browsers/chosen_file.hpp"
#include "browsers/macros/browser_window.hpp"
#include "browsers/macros/fm_preview.hpp"
#include "browsers/macros/table_browser.hpp"
#include "engine/current_song.hpp"
#include "engine/instrument_pairs.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/file_state.hpp"
#include "workspace/help.hpp"

namespace browsers {
namespace {

using namespace engine;
using namespace ui;
using namespace workspace;

// Titles and rows both take their columns from here, so that they stay in line.
BankColumns columns_on_screen() {
    return {.registers = has_room_for_registers(), .panning_and_tune = has_room_for_all_columns(), .macros = true};
}

std::vector<std::string> header_lines() {
    constexpr int kBehindLastTitle = 12;  // the macros are listed in more cells than their title has
    std::vector<std::string> lines = bank_titles(columns_on_screen());
    lines.push_back(base::repeat(glyph::kDoubleHorizontal, base::length(lines.back()) + kBehindLastTitle));
    return lines;
}

BrowserWindow::Layout layout_of(const MacroSource& source) {
    if (!source.how.from_file) return {" iNSTRUMENT MACRO BROWSER ", header_lines(), kInstruments, ""};
    const int rows = count_macro_bank_instruments(source.bank_songdata);
    return {chosen_file_title(), header_lines(), rows,
            (source.how.bank_allowed ? " [BANK]" : " ~[BANK]~") + count_label(rows)};
}

class InstrumentList {
public:
    InstrumentList(const MacroSource& source, const BrowserWindow::Layout& layout)
        : source_(source),
          rows_(layout.rows),
          positions_(source, "?macro", rows_),
          window_(source, layout),
          preview_(window_, positions_) {}

    MenuResult run() {
        // A bound list opens at the current instrument and ignores the stored place, which is
        // still written on leaving.
        tMENU_SETTING setting = window_.list_setting(bound() ? current_instrument : positions_.recall("?pos", rows_));
        if (bound()) setting.terminate_keys.push_back(kTab);
        setting.ext_proc = [this](ListMenu& list, Key key) { q9w_lister_external_proc(list, key); };
        const MenuResult result =
            ListMenu(bank_lines(source_.bank_songdata, rows_, columns_on_screen()), std::move(setting)).run();

        positions_.remember("?pos", result.item);
        preview_.remember(positions_);
        return result;
    }

private:
    bool bound() const { return source_.how.instrument_bound; }

    // A key that changes the speed-up does not reach the preview. In a bound list the instrument
    // is selected before the drawing and the test note, so that these find the highlighted entry
    // as the current one.
    void q9w_lister_external_proc(const ListMenu& list, Key key) {
        base::trace("ZNKVEXT5:q9w_lister_external_proc");
        const int entry = list.curr_pos();
        if (!handle_speedup_key(key)) preview_.handle_key(key);
        if (bound()) select_instrument(entry);

        draw_pair_markers(list, source_.bank_songdata, macro_list_colors());
        window_.refresh(list);
        preview_.draw(bound() ? songdata : source_.bank_songdata, entry);
        test_instrument_alt(key, FromBank{source_.bank_songdata, entry, Macros::on});
    }

    const MacroSource& source_;
    // Members are built in the order of their declaration: positions_ reads rows_, and preview_
    // takes window_ and positions_, so it has to come last.
    int rows_;
    BrowserPositions positions_;
    BrowserWindow window_;
    FmPreview preview_;
};

// The report comes after the import, and take_entry sets load_flag whatever it says.
void take_instrument(int instrument, const tFIXED_SONGDATA& bank, int entry) {
    report_missing_tables(import_instrument_with_macros(songdata, instrument, bank, entry));
}

// Each half reports for itself, so one pair can bring up two dialogs. A pair that goes to 7 fills
// 7 and 8, and the markers are updated last, once the flag is set.
void import_4op_pair_with_macros(const tFIXED_SONGDATA& bank, PairChoice pair) {
    take_instrument(pair.to, bank, pair.from.first);
    take_instrument(pair.to + 1, bank, pair.from.second);
    add_4op_flag(songdata, pair.to);
    update_4op_markers(songdata);
}

void take_entry(const tFIXED_SONGDATA& bank, int entry) {
    if (const auto pair = chosen_pair(bank, entry)) {
        import_4op_pair_with_macros(bank, *pair);
    } else {
        take_instrument(current_instrument, bank, entry);
    }
    load_flag = formats::LoadFlag::loaded;
}

// The table browser's toggling writes into bank_songdata, so for a copy of the song the renewal
// also discards choices that were left without Enter.
void choose_tables(const MacroSource& source) {
    browse_tables(source, table_slots_of(songdata, current_instrument).kinds());
    // A stale copy would show the instrument's old tables, and Enter would bring them back.
    if (!source.how.from_file) source.bank_songdata = songdata;
}

}  // namespace

void browse_instruments(const MacroSource& source) {
    while (!quit_program) {
        const MenuResult choice = InstrumentList(source, layout_of(source)).run();
        switch (choice.keystroke) {
        case kF1: Help("macro_browser"); break;
        case kTab: choose_tables(source); break;
        case kEnter: return take_entry(source.bank_songdata, choice.item);
        // Leaves the browser whether or not the user agrees.
        case kCtrlEnter:
            if (confirm_replacing("iNSTRUMENT AND")) take_whole_bank(source);
            return;
        default: return;
        }
    }
}

void take_whole_bank(const MacroSource& source) {
    report_missing_tables(import_whole_bank(songdata, source.bank_songdata));
    load_flag = formats::LoadFlag::loaded;
}

}  // namespace browsers
