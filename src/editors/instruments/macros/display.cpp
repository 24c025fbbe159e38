/*
 * Paints the macro editor's window from the state of the Editor and keeps none of its own.
 * refresh() starts with the frame, because the voice, macro and preview labels are written onto
 * its lower border afterwards. Titles, headers and graphs are placed by the editor's layout, and
 * tables that the editor does not have are greyed through table_attr(). The mode decides whether
 * one graph follows the cursor's table or two stand where the FM-register header would be. The
 * preview indicator can also be redrawn alone.
 */
#include "editors/instruments/macros/display.hpp"

#include <string>

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "editors/instruments/labels.hpp"
#include "editors/instruments/macros/pages.hpp"
#include "ui/window.hpp"
#include "workspace/attributes.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/instrument_pair.hpp"
#include "workspace/macros/bar_graph.hpp"

namespace editors::macros {
namespace {

using namespace ui;
using namespace workspace;
using base::byte2hex;
using base::colors;

// The rows on either side of the cursor's that a graph shows in the narrow window.
constexpr int kGraphReach = 9;
// Nine rows on either side and the cursor's own make 19 columns, and two more bring it to 21.
constexpr int kGraphWidth = 2 * kGraphReach + 3;

// From the window's left border.
constexpr int kSingleGraphX = 22;
constexpr int kIndicatorX = 30;

// For what belongs to a table, which is grey while the editor does not have it.
Attr table_attr(const Editor& editor, Table table, Attr attr) {
    // An instrument whose vibrato number is 0 has that table greyed, and without an instrument the
    // FM-register table is.
    return editor.has(table) ? attr : on_macro(colors.macro_text_dis);
}

void draw_frame(const Editor& editor) {
    const Rect& box = editor.layout.window();
    const std::string title = std::string(editor.edits_instrument() ? " iNSTRUMENT" : " ARPEGGiO/ViBRATO") +
                              " MACRO EDiTOR (iNS_" + byte2hex(current_instrument) + ") ";
    Frame(box.x1, box.y1, box.x2, box.y2, on_macro(colors.dialog_border), title, on_macro(colors.dialog_title));

    const int header_y = editor.layout.header_y();
    for (const int y : {header_y - 1, header_y + BarGraph::kHeight, editor.layout.hint_y() - 1}) {
        // Runs from x1 + 2 to x2 - 2, so one cell stays free inside each border.
        ShowStr(box.x1 + 2, y, base::repeat(glyph::kDoubleHorizontal, box.x2 - box.x1 - 3),
                on_macro(colors.macro_text));
    }
}

void draw_titles(const Editor& editor) {
    const auto title = [&](Table table, int line, const std::string& text) {
        ShowStr(editor.layout.left_of(table), editor.layout.title_y() + line, text,
                table_attr(editor, table, on_macro(colors.macro_topic)));
    };
    // Line -1 is the one above the common title line, as this title takes two.
    title(mttFM_reg_table, -1, "FM-REGiSTER");
    title(mttFM_reg_table, 0, "DEFiNiTiON MACRO-TABLE");
    title(mttArpeggio_table, 0, "ARPEGGiO (" + byte2hex(editor.current_arpeggio_table()) + ")");
    title(mttVibrato_table, 0, "ViBRATO (" + byte2hex(editor.current_vibrato_table()) + ")");
}

void draw_header(const Editor& editor, Table table) {
    // Counts on a table's header fields being numbered in a row with its rows field last, as
    // kFields has them.
    for (int number = first_field(table); number < rows_field(table); ++number) {
        const Field& field = field_at(number);
        const auto [x, y] = editor.layout.value_position(number);
        const int label_color = number == editor.at.field ? colors.macro_hi_text : colors.macro_text;
        // Slot 0 is no table to show, so header_value() is not asked and 0 stands in.
        const int value = editor.has(table) ? editor.header_value(table, field.role) : 0;
        ShowStr(editor.layout.left_of(table), y, field.label, table_attr(editor, table, on_macro(label_color)));
        ShowStr(x, y, byte2hex(value) + ' ', table_attr(editor, table, colors.macro_input_bckg + colors.macro_input));
    }
}

BarGraph graph_of(const Editor& editor, Table table) {
    // For FM registers the graph shows one column, that of the cursor, and so changes as the
    // cursor moves sideways.
    if (table == mttFM_reg_table) return {editor.fm(), fm_field_at(editor.at.fm_column), columns_without_effect()};
    return table == mttArpeggio_table ? BarGraph(editor.arpeggio()) : BarGraph(editor.vibrato());
}

// In the radix in which the table's values are typed.
std::string scale_text(const BarGraph& graph, Table table) {
    // A largest value of 16 reads 16 for an arpeggio and 10 for the other tables.
    if (table == mttArpeggio_table) return base::Num2Str(graph.largest());
    return base::PadStrLeft(base::Num2Str(graph.largest(), 16), 2, '0');
}

// The graph of the cursor's table, between the first two headers.
void draw_single_graph(const Editor& editor) {
    constexpr int kScaleWidth = 3;
    const Point corner{editor.layout.window().x1 + kSingleGraphX, editor.layout.header_y()};
    const int extra_width = editor.layout.extra_width();
    const BarGraph graph = graph_of(editor, editor.table());
    // Half of the extra width goes to each side: with 10 more columns the reach is 14, and 2 * 14
    // + 3 = 31 is also where the scale starts.
    graph.draw(corner, kGraphReach + extra_width / 2, editor.row(), on_macro(colors.macro_text));
    graph.draw_scale({corner.x + kGraphWidth + extra_width, corner.y}, scale_text(graph, editor.table()), kScaleWidth,
                     on_macro(colors.macro_topic));
}

// Without the FM-register header there is room for both graphs. The scale between them is that of the cursor's.
void draw_both_graphs(const Editor& editor) {
    constexpr int kScaleWidth = 2;
    const int left = editor.layout.left_of(mttFM_reg_table);
    const int y = editor.layout.header_y();

    const BarGraph current = graph_of(editor, editor.table());
    // The two-column scale lies between the graphs and leans towards its own: the arpeggio's is on
    // the left, the vibrato's on the right.
    current.draw_scale({left + kGraphWidth, y}, scale_text(current, editor.table()), kScaleWidth,
                       on_macro(colors.macro_hi_text),
                       editor.table() == mttArpeggio_table ? BarGraph::Align::left : BarGraph::Align::right);

    const Attr pointer_attr = on_macro(colors.macro_text);
    // Each graph needs the row of its own table; editor.row() knows just the cursor's.
    BarGraph(editor.arpeggio()).draw({left, y}, kGraphReach, editor.at.arp_row, pointer_attr);
    BarGraph(editor.vibrato())
        .draw({left + kGraphWidth + kScaleWidth, y}, kGraphReach, editor.at.vib_row, pointer_attr);
}

void draw_hint(const Editor& editor) {
    // The FM rows field has an empty hint in kFields, so its text comes from the column.
    const std::string hint =
        editor.at.field == kFmTableField ? fm_field_at(editor.at.fm_column).hint() : std::string(editor.field().hint);
    ShowStr(editor.layout.window().x1 + 2, editor.layout.hint_y(), hint, on_macro(colors.macro_hint));
}

// The free slots are not the instrument's, so beside them its own go unmentioned.
std::string macros_label(const Editor& editor) {
    if (editor.edits_instrument()) return macro_marks(current_instrument);
    return editor.fm().length != 0 ? bracketed("~MACRO:FM~") : "";
}

void draw_instrument_labels(const Editor& editor) {
    const Rect& box = editor.layout.window();
    const Attr border = on_macro(colors.macro_border);
    const Attr text = on_macro(colors.macro_hi_text);
    const auto pair = get_4op_pair();
    const std::string voice = pair ? pair_label(*pair, current_instrument) : voice_label(current_instrument);
    ShowC3Str(box.x1 + 1, box.y2, voice, border, pair ? base::background(colors.macro_hi_text) : text, text);
    ShowCStr(box.x1 + 1 + C3StrLen(voice), box.y2, macros_label(editor) + ' ', border, text);
}

void draw_preview_labels(const Editor& editor) {
    const Rect& box = editor.layout.window();
    const Attr border = on_macro(colors.macro_border);
    const std::string speed = macro_speed_label() + ' ';
    // Placed from the right border inwards: the speed's start is where the operators' label must
    // end.
    const int speed_x = box.x2 - CStrLen(speed);
    ShowCStr(speed_x, box.y2, speed, border, on_macro(colors.macro_context));

    std::string operators;
    for (const char c : enabled_operators_label(editor.preview_operator_enabled, operator_count())) {
        // Backticks mark the dots so that ShowC3Str() can colour them apart from the other
        // characters.
        operators += c == glyph::kDot ? std::string{'`', c, '`'} : std::string{c};
    }
    ShowC3Str(speed_x - C3StrLen(operators), box.y2, operators, on_macro(colors.macro_context_dis), border,
              colors.instrument_bckg + colors.instrument_border);
}

}  // namespace

void refresh(const Editor& editor) {
    draw_frame(editor);
    draw_titles(editor);
    for (const Table table : kTables) {
        // Without an instrument the FM-register header is left out, since draw_both_graphs()
        // paints in its place.
        if (table != mttFM_reg_table || editor.edits_instrument()) draw_header(editor, table);
        page_rows(editor, table);
    }
    editor.edits_instrument() ? draw_single_graph(editor) : draw_both_graphs(editor);
    draw_hint(editor);
    draw_instrument_labels(editor);
    draw_preview_labels(editor);
    draw_preview_indicator(editor, Indicator::resting);
}

void draw_preview_indicator(const Editor& editor, Indicator state) {
    constexpr Attr kAllBits = 0xFF;
    const int x = editor.layout.window().x1 + kIndicatorX + editor.layout.extra_width() / 2;
    const int y = editor.layout.title_y();
    // Both lit and inverted count as running, so going from one to the other leaves LOOP
    // unchanged.
    const bool running = state != Indicator::resting;
    const auto lit_if = [](bool condition) { return on_macro(condition ? colors.macro_text : colors.macro_text_dis); };

    // Flipping all eight bits of the attribute inverts text and background together: 0x1F becomes
    // 0xE0.
    ShowStr(x, y, glyph::kTriangleRight + std::string(" PREViEW ") + glyph::kTriangleLeft,
            state == Indicator::inverted ? lit_if(running) ^ kAllBits : lit_if(running));
    ShowStr(x + 2, y - 1, glyph::kKeyOff + std::string(" LOOP"), lit_if(running && editor.preview_keyoff_loop));
}

}  // namespace editors::macros
