/*
 * Paints the register page of the current instrument anew from the editor's state. A Page lives
 * for one refresh: it fixes the layout and the window's corner when it is built, then draw() puts
 * down the outlines, headings, fields, diagram, bottom border and envelope, and places the text
 * cursor at the end. Places are kept relative to the window and become screen positions in
 * on_screen(). Register values are read for the operator being edited, and whether a group is
 * global, an operator's own or absent from the layout decides its heading's colours.
 */
#include "editors/instruments/registers/page.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "base/cp437.hpp"
#include "base/rounding.hpp"
#include "base/settings.hpp"
#include "base/strings.hpp"
#include "base/trace.hpp"
#include "editors/instruments/commands.hpp"
#include "editors/instruments/labels.hpp"
#include "editors/instruments/registers/connection_diagram.hpp"
#include "editors/instruments/registers/envelope_preview.hpp"
#include "ui/window.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/instrument_pair.hpp"

namespace editors::registers {
namespace {

using base::colors;
using base::repeat;
using workspace::current_instrument;
using workspace::get_4op_pair;
using namespace ui;

// Places count from the window's top left corner.
constexpr int kWidth = 71;
constexpr int kPageHeight = 24;
constexpr Point kOperatorCaption{36, 2};
constexpr int kCaptionWidth = 12;
constexpr Point kDiagram{33, 11};
constexpr Point kMultiplierDescription{29, 20};
constexpr Point kPreviewOverPage{4, 9};

// The line that fences off the global settings runs along the top, down a step and on to the left border.
constexpr int kFenceX = 20, kFenceTop = 10, kFenceBottom = 14;
constexpr int kLowerRule = 18;

constexpr int kRateCells = 15;
constexpr int kLevelCells = 31;
constexpr int kScaleCells = 17;  // feedback, fine tune and panning
// A tune of up to 143 either way moves the knob by at most 143 / 18 = 7 cells, which keeps its
// three cells within the slider's 17.
constexpr int kFineTunePerCell = 18;
constexpr CursorShape kBarCursor{1, 12};

struct Heading {
    Group group;
    Point place;
    std::string_view text;
};

constexpr Heading kHeadings[] = {
    {Group::attack, {2, 1}, "~A~TTACK RATE"},
    {Group::decay, {2, 2}, "~D~ECAY RATE"},
    {Group::sustain_level, {2, 4}, "~S~USTAiN LEVEL"},
    {Group::release, {2, 5}, "~R~ELEASE RATE"},
    {Group::waveform, {52, 1}, "~W~AVEFORM TYPE"},
    {Group::output_level, {2, 7}, "~O~UTPUT LEVEL"},
    {Group::key_scaling, {2, 9}, "~K~EY SCALiNG LEVEL"},
    {Group::panning, {2, 15}, "~P~ANNiNG "},
    {Group::connection, {22, 11}, "~C~ONNECTiON"},
    {Group::feedback, {52, 11}, "~F~EEDBACK "},
    {Group::fine_tune, {52, 15}, "F-~T~UNE "},
    {Group::envelope_type, {2, 19}, "~E~NVELOPE TYPE"},
    {Group::multiplier, {29, 19}, "FREQUENCY DATA ~M~ULTiPLiER"},
};

// Indexed by the multiplier's value from 0 to 15, so the order and the number of entries must
// match it. Some neighbours repeat because the chip applies one factor to both.
constexpr std::array<std::string_view, 16> multiplier_descriptions{
    "1 octave below",
    "at the voice's specified frequency",
    "1 octave above",
    "1 octave and a 5th above",
    "2 octaves above",
    "2 octaves and a Major 3rd above",
    "2 octaves and a 5th above",
    "2 octaves and a Minor 7th above",
    "3 octaves above",
    "3 octaves and a Major 2nd above",
    "3 octaves and a Major 3rd above",
    "3 octaves and a Major 3rd above",
    "3 octaves and a 5th above",
    "3 octaves and a 5th above",
    "3 octaves and a Major 7th above",
    "3 octaves and a Major 7th above",
};

// The groups that belong to the instrument and not to one of its operators.
bool is_global(Group group) {
    return group == Group::panning || group == Group::connection || group == Group::feedback ||
           group == Group::fine_tune;
}

// True for the operator's five bars and for the sustain box, the six fields that feed the graph.
bool shapes_envelope(const Field& field) {
    if (field.group == Group::envelope_type) return field.option == engine::fm::kSustaining.shift;
    return control_of(field.group) == Control::bar && !is_global(field.group);
}

// What a pair shares is marked "4op", and its panning with the half that it belongs to.
std::string pair_note(Group group) {
    if (group == Group::feedback || group == Group::fine_tune) return "[" + operator_count_symbol(4) + "]";
    if (group != Group::panning) return "";
    // Dereferences the pair unchecked, so this may run only in the pair layout, as draw_heading()
    // sees to.
    const char half = get_4op_pair()->first == current_instrument ? glyph::kPairFirst : glyph::kPairSecond;
    return "(" + (half + operator_count_symbol(2)) + ")";
}

// The cells from the slider's middle to its knob.
int fine_tune_step(int fine_tune) { return fine_tune / kFineTunePerCell; }

std::string signed_hex(int value) { return (value < 0 ? "-" : value > 0 ? "+" : "") + base::byte2hex(std::abs(value)); }

class Page {
public:
    explicit Page(const EditorState& state) : state_(state) {}

    void draw() const {
        draw_outlines();
        for (const Heading& heading : kHeadings) draw_heading(heading);
        for (const Field& field : all_fields()) draw_field(field);
        draw_panning();
        draw_multiplier_description();
        if (layout_ != Layout::single_operator) {
            draw_connection_diagram(on_screen(kDiagram), value(Group::connection), operator_number(state_.op));
        }
        draw_bottom_border();
        // Comes after the page's own text, since in the default screen mode its frame covers part
        // of the page.
        draw_envelope();
        place_cursor();
    }

private:
    struct Tones {
        int normal;
        int bright;
    };

    int value(Group group) const { return value_of(group, state_.op); }
    Point on_screen(Point place) const { return {corner_.x + place.x, corner_.y + place.y}; }

    // The colours are foregrounds; "~" switches to the second and "`" to the third.
    void write(Point place, std::string_view text, int color, int second = 0, int third = 0) const {
        const auto [x, y] = on_screen(place);
        const Attr back = colors.instrument_bckg;
        ShowC3Str(x, y, text, back + color, back + second, back + third);
    }

    Tones operator_tones() const {
        if (state_.op == Operator::carrier) return {colors.instrument_car, colors.instrument_hi_car};
        return {colors.instrument_mod, colors.instrument_hi_mod};
    }

    Tones tones_of(Group group) const {
        // Both tones are the same, so the marked letter of a group that the layout lacks does not
        // stand out.
        if (!group_exists(group, layout_)) return {colors.instrument_hid, colors.instrument_hid};
        return is_global(group) ? Tones{colors.instrument_glob, colors.instrument_hi_glob} : operator_tones();
    }

    void draw_outlines() const {
        const auto rule = [](int cells) { return repeat(glyph::kHorizontal, cells); };
        const int color = colors.instrument_hid;
        // One corner, 28 characters of title and 21 cells of rule run from column 20 to 69, where
        // the lower rule ends too.
        write({kFenceX, kFenceTop}, glyph::kTopLeft + std::string("~ GLOBAL iNSTRUMENT SETTiNGS ~") + rule(21), color,
              colors.instrument_glob);
        for (int line = kFenceTop + 1; line < kFenceBottom; ++line)
            write({kFenceX, line}, {&glyph::kVertical, 1}, color);
        write({2, kFenceBottom}, rule(kFenceX - 2) + glyph::kBottomRight, color);
        write({2, kLowerRule}, rule(kWidth - 3), color);

        const auto [x, y] = on_screen(kOperatorCaption);
        Frame(x, y, x + kCaptionWidth, y + 2, colors.instrument_bckg + operator_tones().normal, "", 0, kSingleBorder,
              kNoShadow);
        write({kOperatorCaption.x + 2, kOperatorCaption.y + 1},
              state_.op == Operator::carrier ? " CARRiER" : "MODULATOR", operator_tones().bright);
    }

    void draw_heading(const Heading& heading) const {
        const Tones tones = tones_of(heading.group);
        const std::string text = std::string(heading.text) + (layout_ == Layout::pair ? pair_note(heading.group) : "");
        // Goes by the group and not the field: the heading lights up while the cursor is on any of
        // its fields, and its marked letter then loses its own colour.
        if (heading.group == state_.cursor->group) {
            write(heading.place, text, colors.instrument_context, colors.instrument_context);
        } else {
            write(heading.place, text, tones.normal, tones.bright);
        }
    }

    void draw_field(const Field& field) const {
        switch (field.group) {
        // draw_panning() draws the three places as one scale.
        case Group::panning: break;
        case Group::feedback: draw_feedback(field); break;
        case Group::fine_tune: draw_fine_tune(field); break;
        default: control_of(field.group) == Control::bar ? draw_operator_bar(field) : draw_option(field);
        }
    }

    void draw_option(const Field& field) const {
        // The field's x is the column of its mark, so the bracket starts one to the left.
        const Point place{field.x - 1, field.line()};
        const std::string text = (field.group == Group::multiplier ? glyph::kTimes : ' ') + std::string(field.text);
        // Among the options only those of the connection can be missing. They stay visible, but
        // dim and without a mark, and the value is not compared with options of another layout.
        if (!field.exists_in(layout_)) return write(place, "( )" + text, colors.instrument_hid);

        const bool is_box = control_of(field.group) == Control::boxes;
        const bool on = is_box ? is_ticked(field, state_.op) : value(field.group) == field.option;
        // The tildes switch to the bright colour and back, so the brackets stay normal. A further
        // tilde after the bracket makes the text of a chosen option bright as well.
        const std::string mark{'~', !on ? ' ' : is_box ? glyph::kCheck : glyph::kBullet, '~'};
        write(place, (is_box ? "[" + mark + "]" : "(" + mark + ")") + (on ? "~" + text : text), colors.instrument_text,
              colors.instrument_hi_text);
    }

    int lit_cells(Group group) const {
        // Two levels share a cell: 63 / 2 = 31 fills the bar, and level 1 lights nothing.
        if (group == Group::output_level) return value(group) / 2;
        if (group != Group::feedback) return value(group);
        return base::round_half_even(1.0 * value(group) * kScaleCells / engine::fm::kFeedback.max());
    }

    void draw_bar(const Field& field, int cells) const {
        const int lit = lit_cells(field.group);
        // The lit cells must not outnumber `cells`, or the count for the rest goes negative. The
        // tilde between the two parts changes to the colour of the unlit rest.
        write({field.x, field.line()}, repeat(glyph::kSliderCell, lit) + '~' + repeat(glyph::kSliderCell, cells - lit),
              colors.instrument_hi_text, colors.instrument_text);
    }

    void draw_operator_bar(const Field& field) const {
        const bool is_level = field.group == Group::output_level;
        const int cells = is_level ? kLevelCells : kRateCells;
        const std::string number =
            is_level ? base::byte2hex(value(field.group)) : base::Num2Str(value(field.group), 16);
        draw_bar(field, cells);
        write({field.x + cells + 1, field.line()}, number, operator_tones().bright);
    }

    // Flush with the bar's right end, on the heading's line.
    void draw_number_above(const Field& field, std::string_view number) const {
        write({field.x + kScaleCells - base::length(number), field.line() - 1}, number, colors.instrument_hi_glob);
    }

    void draw_feedback(const Field& field) const {
        const bool exists = field.exists_in(layout_);
        write({field.x, field.line() + 1}, "MiN           MAX",
              exists ? colors.instrument_text : colors.instrument_hid);
        // The labels under the scale are drawn in either case, but a single operator has no
        // feedback to show, so its bar is dim and has no number.
        if (!exists) {
            return write({field.x, field.line()}, repeat(glyph::kSliderCell, kScaleCells), colors.instrument_hid);
        }
        draw_bar(field, kScaleCells);
        draw_number_above(field, base::Num2Str(value(field.group), 16));
    }

    int fine_tune_knob(const Field& field) const {
        // The middle is cell 8 of 0 to 16. The step is cut off towards zero: a tune of 40 gives x
        // + 10, -40 gives x + 6, and -17 to 17 stay in the middle.
        return field.x + kScaleCells / 2 + fine_tune_step(value(Group::fine_tune));
    }

    void draw_fine_tune(const Field& field) const {
        // Compares addresses: the cursor must point into the table that all_fields() hands out,
        // not to a copy.
        const int middle = state_.cursor == &field ? colors.instrument_context : colors.instrument_glob;
        const std::string knob{glyph::kSliderKnob, '~', glyph::kSliderKnob, '~', glyph::kSliderKnob};
        write({field.x, field.line()}, repeat(glyph::kSliderCell, kScaleCells), colors.instrument_text);
        write({fine_tune_knob(field) - 1, field.line()}, knob, colors.instrument_hi_text, middle);
        write({field.x, field.line() + 1}, "-       0       +", colors.instrument_text);
        draw_number_above(field, signed_hex(value(field.group)));
    }

    void draw_panning() const {
        const Field& left = field_of(Group::panning, engine::kPanLeft);
        const Field& chosen = field_of(Group::panning, value(Group::panning));
        write({left.x, left.line() - 1}, glyph::kPanLeft + base::CenterStr("c", kScaleCells - 2) + glyph::kPanRight,
              colors.instrument_text);
        write({left.x, left.line()}, base::utf8_to_cp437("├───────┼───────┤"), colors.instrument_text);
        // Goes over the scale, so it is drawn after it. The fields lie at x 2, 10 and 18, which
        // are the two ends and the middle of the scale.
        write({chosen.x, chosen.line()}, {&glyph::kBullet, 1}, colors.instrument_hi_text);
    }

    void draw_multiplier_description() const {
        const Field& cursor = *state_.cursor;
        // While the cursor moves over the multipliers, the text is about the one beneath it, even
        // if that is not the chosen one.
        const int multiplier = cursor.group == Group::multiplier ? cursor.option : value(Group::multiplier);
        write(kMultiplierDescription, multiplier_descriptions[multiplier], colors.instrument_text);
    }

    std::string operator_chain() const {
        const int operators = operator_count();
        std::string chain = "~" + operator_count_symbol(operators) + "~";
        if (operators == 1) return bracketed(chain);
        for (int n = 1; n <= operators; ++n) {
            // Tilde picks the second colour and backquote the third. For two operators with the
            // first being edited, the chain goes on with a colon, 1 in the second colour, a left
            // arrow and 2 in the third.
            const char mark = n == operator_number(state_.op) ? '~' : '`';
            chain += {n == 1 ? ':' : glyph::kArrowLeft, mark, static_cast<char>('0' + n), mark};
        }
        return bracketed(chain);
    }

    void draw_bottom_border() const {
        const std::string voice =
            layout_ == Layout::pair ? pair_label(*get_4op_pair(), current_instrument) : voice_label(current_instrument);
        const std::string left = voice + operator_chain() + macro_marks(current_instrument);
        const std::string right =
            enabled_operators_label(state_.operator_enabled, operator_count()) + macro_speed_label();

        // Labels of 50 cells give a gap of 19: a space and 18 cells of rule go between them and a
        // space after them, 70 in all, which fills columns 1 to 70 between the borders. Labels
        // that leave no gap are joined without a rule.
        const int gap = kWidth - 2 - C3StrLen(left + right);
        const std::string line = left + (gap > 0 ? ' ' + repeat(glyph::kDoubleHorizontal, gap - 1) : "") + right + ' ';
        write({1, kPageHeight + geometry.instr_control_xshift}, line, colors.instrument_border,
              colors.instrument_context, colors.instrument_con_dis);
    }

    void draw_envelope() const {
        // In the other screen modes the graph has a place of its own below the page, whatever the
        // cursor's field and the preview setting.
        if (!is_default_screen_mode()) {
            write({0, kPageHeight},
                  glyph::kDoubleTeeRight + repeat(glyph::kDoubleHorizontal, kWidth - 1) + glyph::kDoubleTeeLeft,
                  colors.instrument_border);
            draw_envelope_graph(on_screen({half_up(kWidth - kPreviewWidth), kPageHeight + 1}), colors.instrument_bckg);
        } else if (adsr_preview_on && shapes_envelope(*state_.cursor)) {
            const auto [x, y] = on_screen(kPreviewOverPage);
            const Attr back = colors.instrument_adsr;
            // The graph takes 60 columns from x + 2 and 11 lines from y + 1, which leaves the far
            // borders at x + 63 and y + 12.
            Frame(x, y, x + kPreviewWidth + 3, y + kPreviewHeight + 1, back + colors.instrument_border,
                  " ADSR PREViEW ", back + colors.instrument_title, kDoubleBorder, kNoShadow);
            draw_envelope_graph({x + 2, y + 1}, back);
        }
    }

    void draw_envelope_graph(Point corner, Attr back) const {
        // A single operator is shown by the modulator's registers, whichever operator the state
        // names.
        const Operator op = layout_ == Layout::single_operator ? Operator::modulator : state_.op;
        const Envelope envelope{
            .attack = value_of(Group::attack, op),
            .decay = value_of(Group::decay, op),
            .sustain = value_of(Group::sustain_level, op),
            .release = value_of(Group::release, op),
            .loudness = value_of(Group::output_level, op),
            .sustained = engine::fm::kSustaining.get(value_of(Group::envelope_type, op)) != 0,
        };
        const Tones tones = operator_tones();
        _show_adsr(corner, envelope, back + tones.bright, back + tones.normal, back + colors.instrument_hi_text);
    }

    void place_cursor() const {
        const Field& field = *state_.cursor;
        int x = field.x;
        if (control_of(field.group) != Control::bar) {
            ShowCursor();
        } else if (field.group == Group::fine_tune) {
            SetCursorShape(kBarCursor);
            // Below zero the cursor goes to the knob's left cell, so -5 already looks different
            // from 0, though the knob stands in the middle for both.
            x = fine_tune_knob(field) - (value(field.group) < 0 ? 1 : 0);
        } else {
            SetCursorShape(kBarCursor);
            // On the last lit cell: an attack of 5 puts the cursor at 16 + 4 = 20. An empty bar
            // keeps it on the first cell.
            x += std::max(lit_cells(field.group) - 1, 0);
        }
        text_cursor.pos = on_screen({x, field.line()});
    }

    const EditorState& state_;
    // Read once per Page, so a change of instrument shows only after another refresh.
    const Layout layout_ = current_layout();
    const Point corner_ = centered_frame(kWidth, kPageHeight + geometry.instr_control_xshift,
                                         " iNSTRUMENT EDiTOR (iNS_" + base::byte2hex(current_instrument) + ") ",
                                         colors.instrument_bckg + colors.instrument_border,
                                         colors.instrument_bckg + colors.instrument_title);
};

}  // namespace

void page_refresh(const EditorState& state) {
    base::trace("INSTEDIT:INSTRUMENT_CONTROL_edit:page_refresh");
    Page(state).draw();
}

}  // namespace editors::registers
