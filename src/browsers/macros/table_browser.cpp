/*
 * Lists a bank's slots of arpeggio and vibrato tables, draws both tables of the highlighted slot
 * and copies the chosen kinds into the song. browse_tables owns the selection and lends it to a
 * TableList, which is rebuilt after help; the list's callback handles keys, redraws and plays.
 * Toggling changes only the selection and the bank's copy of the instrument's numbers. The song's
 * own tables and numbers change on Enter or Ctrl+Enter, in the functions after the class, which
 * also set load_flag.
 */
#include "browsers/macros/table_browser.hpp"

#include <algorithm>
#include <utility>

#include "base/strings.hpp"
#include "base/trace.hpp"
#include "browsers/audition.hpp"
#include "browsers/chosen_file.hpp"
#include "browsers/macros/browser_window.hpp"
#include "browsers/macros/table_list.hpp"
#include "engine/current_song.hpp"
#include "ui/keyboard.hpp"
#include "workspace/attributes.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/file_state.hpp"
#include "workspace/help.hpp"
#include "workspace/macro_editor_state.hpp"
#include "workspace/macros/bar_graph.hpp"
#include "workspace/marks.hpp"

namespace browsers {
namespace {

using namespace engine;
using namespace ui;
using namespace workspace;
using base::byte2hex;
using base::colors;

// Rows shown on each side of the panel's row, so 29 in all.
constexpr int kGraphReach = 14;
constexpr int kPageRows = 18;
constexpr int kScaleWidth = 3;

// What differs between the arpeggio's half of the preview and the vibrato's.
struct Kind {
    const char* name;
    const char* position_key;
    int x;  // of the graph's left axis, from the window's border
    std::uint8_t tREGISTER_TABLE::*number;
    bool TableKinds::*selected;
};

constexpr Kind kArpeggio{"ARPEGGiO", "?arp_pos", 3, &tREGISTER_TABLE::arpeggio_table, &TableKinds::arpeggio};
constexpr Kind kVibrato{"ViBRATO", "?vib_pos", 38, &tREGISTER_TABLE::vibrato_table, &TableKinds::vibrato};

struct Panel {
    const Kind& kind;
    int row;  // in the middle of the graph

    // Stops at the ends: a page back from row 10 gives 1, not -8.
    void move(int rows) { row = std::clamp(row + rows, 1, kMacroRows); }
};

// The bank's copy of the current instrument's number, which the user's toggling changes before the song's.
std::uint8_t& working_number(const MacroSource& source, const Kind& kind) {
    return source.bank_songdata.fmreg_tables[current_instrument].*kind.number;
}

// Slot 0 stands for a kind that is not selected: slot 5 with vibrato alone gives {0, 5}.
TableSlots slots_for(TableKinds kinds, int slot) { return {kinds.arpeggio ? slot : 0, kinds.vibrato ? slot : 0}; }

BrowserWindow::Layout layout_of(const MacroSource& source) {
    // A bank with no tables still gets one row. Without it the clamp in recall would have an upper
    // bound of 0, below its lower bound of 1.
    const int rows = std::max(count_arp_vib_tables(source.bank_songdata), 1);
    return {source.how.from_file ? chosen_file_title() + glyph::kTriangleRight + " A/V MACROS "
                                 : " ARPEGGiO/ViBRATO MACRO BROWSER ",
            table_list_header(), rows, count_label(rows)};
}

class TableList {
public:
    // `selected` is kept by reference, so what the user toggles outlives this list and is there
    // when it is built again after help.
    TableList(const MacroSource& source, const BrowserWindow::Layout& layout, TableKinds& selected)
        : source_(source),
          selected_(selected),
          rows_(layout.rows),
          positions_(source, "?macro_av", rows_),
          window_(source, layout) {}

    MenuResult run() {
        std::vector<std::string> items;
        for (int slot = 1; slot <= rows_; ++slot)
            items.push_back(table_list_row(slot, source_.bank_songdata.arp_vib_tables[slot]));

        tMENU_SETTING setting = window_.list_setting(positions_.recall("?pos", rows_));
        setting.topic_chars = base::tCHARSET{}.with(std::string{glyph::kVertical, glyph::kDoubleVertical});
        setting.ext_proc = [this](ListMenu& list, Key key) { q9w_macro_lister_external_proc(list, key); };
        const MenuResult result = ListMenu(std::move(items), std::move(setting)).run();

        positions_.remember("?pos", result.item);
        for (const Panel& panel : {arpeggio_, vibrato_}) positions_.remember(panel.kind.position_key, panel.row);
        return result;
    }

private:
    const tMACRO_TABLE& tables() const { return source_.bank_songdata.arp_vib_tables[slot_]; }

    void q9w_macro_lister_external_proc(const ListMenu& list, Key key) {
        base::trace("ZNKVEXT5:q9w_macro_lister_external_proc");
        // Has to be set first, since the keys, the graphs and the test note all work on the
        // highlighted slot.
        slot_ = list.curr_pos();
        if (!handle_speedup_key(key)) handle_key(key);

        window_.refresh(list);
        _macro_preview_refresh();

        const TableSlots heard = slots_for(selected_, slot_);
        test_instrument_alt(key, FromSong{current_instrument, source_.bank_songdata, heard.arpeggio, heard.vibrato});
    }

    // Shift acts on the arpeggio, and Ctrl on the vibrato.
    void handle_key(Key key) {
        // The key then goes on to the vibrato's switch too, so Shift+Ctrl+Left moves both graphs,
        // while Shift+Left moves the arpeggio's alone.
        if (shift_pressed()) handle_arpeggio_key(key);
        switch (key) {
        case kSpace:
            if (ctrl_pressed()) toggle(kVibrato);
            break;
        case kCtrlLeft: vibrato_.move(-1); break;
        case kCtrlRight: vibrato_.move(+1); break;
        case kCtrlPgUp: vibrato_.move(-kPageRows); break;
        case kCtrlPgDn: vibrato_.move(+kPageRows); break;
        case kCtrlHome: vibrato_.row = MacroHeader::of(tables().vibrato).toward_start(vibrato_.row); break;
        case kCtrlEnd: vibrato_.row = MacroHeader::of(tables().vibrato).toward_end(vibrato_.row); break;
        case kCtrlLBracket: step_instrument(-1); break;
        case kCtrlRBracket: step_instrument(+1); break;
        }
    }

    void handle_arpeggio_key(Key key) {
        switch (key) {
        case kSpace: toggle(kArpeggio); break;
        case kLeft:
        case kNum4:
        case kCtrlLeft: arpeggio_.move(-1); break;
        case kRight:
        case kNum6:
        case kCtrlRight: arpeggio_.move(+1); break;
        case kPgUp:
        case kCtrlPgUp: arpeggio_.move(-kPageRows); break;
        case kPgDn:
        case kCtrlPgDn: arpeggio_.move(+kPageRows); break;
        case kHome: arpeggio_.row = MacroHeader::of(tables().arpeggio).toward_start(arpeggio_.row); break;
        case kEnd: arpeggio_.row = MacroHeader::of(tables().arpeggio).toward_end(arpeggio_.row); break;
        }
    }

    // Between the highlighted table and the instrument's own. With Alt, the instrument is to have none.
    void toggle(const Kind& kind) {
        bool& selected = selected_.*kind.selected;
        // Say the instrument has table 3 and slot 7 is highlighted. The first toggle selects the
        // kind and makes the working number 7; the second clears the selection and brings back 3.
        // With Alt the kind ends up unselected with 0, which give_tables_to_instrument takes as a
        // wish to have none. The instrument's own number is read from the song, because the bank's
        // copy may already have been changed.
        selected = !selected && !alt_pressed();
        const int own = songdata.fmreg_tables[current_instrument].*kind.number;
        working_number(source_, kind) = alt_pressed() ? 0 : selected ? slot_ : own;
    }

    void step_instrument(int step) const {
        if (!source_.how.instrument_bound) return;
        // Exactly two marks survive the step; with any other number, all are cleared.
        if (count_marked_instruments() != 2) unmark_instruments();
        // Stops at the first and the last instrument instead of wrapping round.
        select_instrument(std::clamp(current_instrument + step, 1, kInstruments));
        keyboard_reset_buffer();
    }

    void _macro_preview_refresh() const {
        window_.draw_rule(window_.upper_rule(), table_list_foot());
        window_.draw_rule(window_.lower_rule());
        draw_panel(arpeggio_, BarGraph(tables().arpeggio), tables().arpeggio.length);
        draw_panel(vibrato_, BarGraph(tables().vibrato), tables().vibrato.length);
    }

    void draw_panel(const Panel& panel, const BarGraph& graph, int length) const {
        const Point corner{window_.left() + panel.kind.x, window_.preview_top()};
        // The arpeggio's axis is at 3, so its scale goes to 3 + 31 = 34, and the vibrato's box
        // starts at 38 - 1 = 37. Moving a panel or widening the graph has to keep these apart.
        graph.draw(corner, kGraphReach, panel.row, on_macro(colors.macro_topic2));
        graph.draw_scale({corner.x + 2 * kGraphReach + 3, corner.y}, base::Num2Str(graph.full_scale()), kScaleWidth,
                         on_macro(colors.macro_topic));
        draw_selection(panel.kind, corner.x - 1);
        draw_caption(panel, corner.x, length);
    }

    void draw_selection(const Kind& kind, int x) const {
        const bool selected = selected_.*kind.selected;
        // While a kind is selected, the number shown follows the highlight; the working number
        // still holds the slot at which it was toggled.
        const int number = selected ? slot_ : working_number(source_, kind);
        const Attr bright = on_macro(colors.macro_hi_text);
        // Swaps the two colours: dividing by background(1) turns a background attribute back into
        // a plain colour number, which can serve as the foreground.
        const Attr reversed = base::background(colors.macro_hi_text) + colors.macro_background / base::background(1);

        const std::string box{'~', '[', '~', number != 0 ? glyph::kCheck : ' ', '~', ']'};
        ShowCStr(x, window_.notes_row(), box, selected ? reversed : bright,
                 selected ? reversed : on_macro(colors.macro_text));
        ShowStr(x + CStrLen(box), window_.notes_row(), ' ' + byte2hex(number),
                number != 0 ? bright : on_macro(colors.macro_text_dis));
    }

    // Between two arrows, which are lit where the table goes on beyond the graph.
    void draw_caption(const Panel& panel, int axis_x, int length) const {
        constexpr int kLeftArrowX = 6, kCaptionX = 10, kCaptionToArrow = 2;
        const int y = window_.notes_row();
        const auto arrow = [y](int x, char glyph, bool lit) {
            ShowStr(x, y, {&glyph, 1}, on_macro(lit ? colors.macro_text : colors.macro_text_dis));
        };
        const std::string caption = panel.kind.name + (" (~" + byte2hex(panel.row) + "~)");
        ShowCStr(axis_x + kCaptionX, y, caption, on_macro(colors.macro_text), on_macro(colors.macro_hi_text));
        // At row 15 the graph begins with row 1, so the left arrow is dark; from row 16 on it is
        // lit. At row 20 the right arrow is lit if the table is longer than 34.
        arrow(axis_x + kLeftArrowX, glyph::kTriangleLeft, panel.row - kGraphReach > 1);
        arrow(axis_x + kCaptionX + CStrLen(caption) + kCaptionToArrow, glyph::kTriangleRight,
              panel.row + kGraphReach < length);
    }

    const MacroSource& source_;
    TableKinds& selected_;
    int rows_;
    BrowserPositions positions_;
    BrowserWindow window_;
    // These two read positions_ while they are built, so they have to stay declared after it.
    Panel arpeggio_{kArpeggio, positions_.recall(kArpeggio.position_key, kMacroRows)};
    Panel vibrato_{kVibrato, positions_.recall(kVibrato.position_key, kMacroRows)};
    int slot_ = 1;
};

void give_tables_to_instrument(const MacroSource& source, TableKinds selected, int slot) {
    for (const Kind& kind : {kArpeggio, kVibrato}) {
        // An unselected kind loses the song's number only if its working number is 0. This is
        // settled before the import, which gets slot 0 for such a kind.
        const bool dropped = !(selected.*kind.selected) && working_number(source, kind) == 0;
        if (dropped) songdata.fmreg_tables[current_instrument].*kind.number = 0;
    }
    const TableKinds missing =
        import_tables(songdata, current_instrument, source.bank_songdata, slots_for(selected, slot));
    report_missing_tables(missing);
    if (!missing.any()) load_flag = formats::LoadFlag::loaded;
}

// The editor may show no slot of a kind, which then has nowhere to go.
void give_tables_to_editor(const tMACRO_TABLE& tables, TableKinds selected) {
    const TableKinds taken{selected.arpeggio && av_arpeggio_table != 0, selected.vibrato && av_vibrato_table != 0};
    // Only the chosen half of a slot is replaced. With both kinds selected, arpeggio slot 4 shown
    // and vibrato slot 0, table 4 gets a new arpeggio and keeps its vibrato.
    if (taken.arpeggio) songdata.arp_vib_tables[av_arpeggio_table].arpeggio = tables.arpeggio;
    if (taken.vibrato) songdata.arp_vib_tables[av_vibrato_table].vibrato = tables.vibrato;
    if (taken.any()) load_flag = formats::LoadFlag::loaded;
}

void take_tables(const MacroSource& source, TableKinds selected, int slot) {
    if (source.how.instrument_bound) return give_tables_to_instrument(source, selected, slot);
    give_tables_to_editor(source.bank_songdata.arp_vib_tables[slot], selected);
}

}  // namespace

void browse_tables(const MacroSource& source, TableKinds selected) {
    while (!quit_program) {
        const MenuResult choice = TableList(source, layout_of(source), selected).run();
        switch (choice.keystroke) {
        case kF1: Help("macro_browser_av"); break;
        case kEnter: return take_tables(source, selected, choice.item);
        case kCtrlEnter:
            // With no kind selected this leaves without a question and without a change.
            if (selected.any() && confirm_replacing(kinds_text(selected))) take_all_tables(source, selected);
            return;
        default: return;
        }
    }
}

void take_all_tables(const MacroSource& source, TableKinds kinds) {
    import_all_tables(songdata, source.bank_songdata, kinds);
    load_flag = formats::LoadFlag::loaded;
}

}  // namespace browsers
