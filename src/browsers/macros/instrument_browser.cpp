#include "browsers/macros/instrument_browser.hpp"

#include <algorithm>
#include <utility>

#include "base/strings.hpp"
#include "base/trace.hpp"
#include "browsers/audition.hpp"
#include "browsers/bank_columns.hpp"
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
#include "workspace/macros/row_text.hpp"

namespace browsers {
namespace {

using namespace engine;
using namespace ui;
using namespace workspace;
using base::PadStrRight;

/// What the wider screens have room for, between an instrument's name and its voice.
struct ExtraColumns {
    bool registers = base::config.screen_mode == 1 || base::config.screen_mode == 2;
    bool panning_and_tune = base::config.screen_mode == 2;
};

constexpr char kGap[] = "   ";

std::vector<std::string> header_lines() {
    const ExtraColumns extra;
    std::string upper = " iNSTRUMENT";
    std::string lower = PadStrRight(" NAME    DESCRiPTiON", kNameColumnWidth);
    const auto put_above = [&](const char* title) { upper = PadStrRight(upper, base::length(lower)) + title; };

    if (extra.registers) lower += register_titles() + kGap;
    if (extra.panning_and_tune) {
        put_above("PANNiNG");
        lower += panning_title() + kGap + "F.TUNE" + kGap;
    }
    put_above("iNSTRUMENT");
    lower += "VOiCE     MACROS            ";
    return {upper, lower, base::repeat(glyph::kDoubleHorizontal, base::length(lower))};
}

std::string row_text(const tFIXED_SONGDATA& bank, int entry) {
    const ExtraColumns extra;
    const tZENKOVRA_INS& instrument = bank.instruments[entry];
    std::string text = name_column(bank, entry);
    if (extra.registers) text += register_columns(instrument.fm_data) + kGap;
    if (extra.panning_and_tune) text += panning_column(instrument) + kGap + fine_tune_column(instrument) + kGap;
    return text + voice_column(instrument) + kGap + macro_kinds_str(bank.fmreg_tables[entry]);
}

BrowserWindow::Layout layout_of(const MacroSource& source) {
    if (!source.how.from_file) return {" iNSTRUMENT MACRO BROWSER ", header_lines(), kInstruments, ""};
    const int rows = count_macro_bank_instruments(source.bank);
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
        std::vector<std::string> items;
        for (int entry = 1; entry <= rows_; ++entry) items.push_back(row_text(source_.bank, entry));

        MenuSetting setting = window_.list_setting(bound() ? current_instrument : positions_.recall("?pos", rows_));
        if (bound()) setting.terminate_keys.push_back(kTab);
        setting.ext_proc = [this](ListMenu& list, Key key) { q9w_lister_external_proc(list, key); };
        const MenuResult result = ListMenu(std::move(items), std::move(setting)).run();

        positions_.remember("?pos", result.item);
        preview_.remember(positions_);
        return result;
    }

private:
    bool bound() const { return source_.how.instrument_bound; }

    void q9w_lister_external_proc(const ListMenu& list, Key key) {
        base::trace("ZNKVEXT5:q9w_lister_external_proc");
        const int entry = list.curr_pos();
        if (!handle_speedup_key(key)) preview_.handle_key(key);
        if (bound()) select_instrument(entry);

        draw_pair_markers(list, source_.bank, macro_list_colors());
        window_.refresh(list);
        preview_.draw(bound() ? songdata : source_.bank, entry);
        test_instrument_alt(key, FromBank{source_.bank, entry, Macros::on});
    }

    const MacroSource& source_;
    int rows_;
    BrowserPositions positions_;
    BrowserWindow window_;
    FmPreview preview_;
};

void take_instrument(int instrument, const tFIXED_SONGDATA& bank, int entry) {
    report_missing_tables(import_instrument_with_macros(songdata, instrument, bank, entry));
}

void import_4op_pair_with_macros(int first, const tFIXED_SONGDATA& bank, InstrumentPair from) {
    take_instrument(first, bank, from.first);
    take_instrument(first + 1, bank, from.second);
}

/// The chosen half of a pair lands on the current instrument, as far as the ends of the list allow.
void take_entry(const tFIXED_SONGDATA& bank, int entry) {
    const auto pair = get_4op_pair_of(bank, entry);
    if (!pair) return take_instrument(current_instrument, bank, entry);

    const int first = std::clamp(current_instrument - (entry - pair->first), 1, kInstruments - 1);
    import_4op_pair_with_macros(first, bank, *pair);
    add_4op_flag(songdata, first);
    update_4op_markers(songdata);
}

/// A pair comes whole only where the song has one already.
void take_entry_keeping_pairs(const tFIXED_SONGDATA& bank, int entry) {
    const auto from = get_4op_pair_of(bank, entry);
    const auto to = get_4op_pair_of(songdata, current_instrument);
    if (from && to) return import_4op_pair_with_macros(to->first, bank, *from);
    take_instrument(current_instrument, bank, entry);
}

void choose_tables(const MacroSource& source) {
    browse_tables(source, table_slots_of(songdata, current_instrument).kinds());
    // A stale copy would show the instrument's old tables, and Enter would bring them back.
    if (!source.how.from_file) source.bank = songdata;
}

}  // namespace

void browse_instruments(const MacroSource& source) {
    while (!quit_program) {
        const MenuResult choice = InstrumentList(source, layout_of(source)).run();
        switch (choice.keystroke) {
        case kF1: Help("macro_browser"); break;
        case kTab: choose_tables(source); break;
        case kEnter:
            (shift_pressed() ? take_entry_keeping_pairs : take_entry)(source.bank, choice.item);
            load_flag = formats::LoadFlag::loaded;
            return;
        case kCtrlEnter:
            if (confirm_replacing("iNSTRUMENT AND")) take_whole_bank(source);
            return;
        default: return;
        }
    }
}

void take_whole_bank(const MacroSource& source) {
    report_missing_tables(import_whole_bank(songdata, source.bank));
    load_flag = formats::LoadFlag::loaded;
}

}  // namespace browsers
