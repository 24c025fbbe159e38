/*
 * Draws the instrument list's window and describes the menu that runs inside it. draw_window puts
 * up the frames once; INSTRUMENT_CONTROL_page_refresh then redraws the summary and the bottom
 * border for an instrument, while instr_control_ai, which list_setting hands to the menu, keeps
 * the lamps current. Places are given for one screen layout and pass through screen_x and screen_y
 * just once. Colours come from the palette of the chosen variant.
 */
#include "editors/instruments/list/view.hpp"

#include <array>
#include <cstdlib>

#include "base/cp437.hpp"
#include "base/trace.hpp"
#include "editors/instruments/labels.hpp"
#include "engine/current_song.hpp"
#include "engine/voice.hpp"
#include "ui/markup.hpp"

namespace editors::instrument_list {
namespace {

using base::colors;
using namespace engine;
using namespace ui;

// Places on the 90-column screen. The other modes shift the whole window.
constexpr Rect kWindow{7, 5, 83, 26};
constexpr Rect kSummaryBox{9, 6, 34, 25};
constexpr Rect kListBox{36, 6, 81, 25};
constexpr int kLampColumn = 37;
constexpr int kSeparatorColumn = 38;
// Falls on the two blanks in the full window's title, so this column and the title's length belong
// together.
constexpr int kTitleNumberColumn = 56;
constexpr int kPairColumn = 39;
constexpr int kMacrosHintColumn = 58;
constexpr int kEditorHintColumn = 66;

// The rows between the borders: 25 - 6 - 1 = 18. The summary box has the same height.
constexpr int kListLines = kListBox.y2 - kListBox.y1 - 1;
// The cells between the borders: 34 - 9 - 1 = 24.
constexpr int kSummaryWidth = kSummaryBox.x2 - kSummaryBox.x1 - 1;

// Apply these once to each coordinate; adding the shift twice would put the text outside its
// frame.
int screen_x(int x) { return x + geometry.instr_editor_xshift; }
int screen_y(int y) { return y + geometry.instr_editor_yshift; }

// An attribute is made by adding a foreground to the background, so the two are kept apart here
// and joined where text is drawn.
struct Palette {
    Attr background;
    Attr title, border, text, value, heading, dimmed, carrier, modulator;  // foregrounds
};

Palette palette_of(Variant variant) {
    if (variant == Variant::full) {
        return {colors.dialog_background,  colors.dialog_title,    colors.dialog_border,
                colors.dialog_text,        colors.dialog_item,     colors.dialog_context,
                colors.dialog_context_dis, colors.dialog_car_text, colors.dialog_mod_text};
    }
    return {colors.instrument_bckg,    colors.instrument_title,   colors.instrument_border,
            colors.instrument_text,    colors.instrument_hi_text, colors.instrument_context,
            colors.instrument_con_dis, colors.instrument_hi_car,  colors.instrument_hi_mod};
}

void draw_box(const Rect& box, Attr attr) {
    Frame(screen_x(box.x1), screen_y(box.y1), screen_x(box.x2), screen_y(box.y2), attr, "", attr, kSingleBorder,
          kNoShadow);
}

// Plain text takes the border's colour, text between "~" the heading's, and text between "`" the
// dimmed one.
void draw_border_text(int x, int y, std::string_view text, const Palette& palette) {
    ShowC3Str(screen_x(x), screen_y(y), text, palette.background + palette.border, palette.background + palette.heading,
              palette.background + palette.dimmed);
}

std::string hint(std::string_view keys, std::string_view window) {
    return "~ " + std::string(keys) + " " + glyph::kArrowRight + " " + std::string(window) + " ~";
}

// Writes the summary line by line: a name on the left and its value on the right.
class SummaryWriter {
public:
    explicit SummaryWriter(const Palette& palette) : palette_(palette) {}

    void heading(std::string_view name, std::string_view value = "") { line(name, palette_.heading, value); }

    // The name is padded to the full width, which wipes out the previous value on that line. The
    // value is then set against the right edge by its visible length: in 24 cells, a value of two
    // starts 22 cells in.
    void line(std::string_view name, Attr color, std::string_view value) {
        const int x = screen_x(kSummaryBox.x1 + 1);
        const Attr back = palette_.background;
        ShowCStr(x, y_, PadC3StrRight(name, kSummaryWidth), back + color, back + palette_.text);
        ShowCStr(x + kSummaryWidth - CStrLen(value), y_, value, back + palette_.value, back + palette_.text);
        ++y_;
    }

private:
    Palette palette_;
    // Starts on the first row inside the box and only moves down, so each drawing of the summary
    // needs a new writer.
    int y_ = screen_y(kSummaryBox.y1 + 1);
};

// Pointers to members let one loop read the carrier's and the modulator's byte for each register.
struct Register {
    const char* name;
    std::uint8_t tFM_INST_DATA::*carrier;
    std::uint8_t tFM_INST_DATA::*modulator;
};

// Each entry takes three lines: a heading and two operators. Five entries and the three closing
// headings fill the 18 rows exactly, so one more would run over the bottom border.
constexpr std::array<Register, 5> kRegisters{{
    {"ENV.TYPE/MULT", &tFM_INST_DATA::car_flags_mult, &tFM_INST_DATA::mod_flags_mult},
    {"KSL/VOLUME", &tFM_INST_DATA::car_ksl_level, &tFM_INST_DATA::mod_ksl_level},
    {"ATTACK/DECAY", &tFM_INST_DATA::car_attack_decay, &tFM_INST_DATA::mod_attack_decay},
    {"SUSTAiN/RELEASE", &tFM_INST_DATA::car_sustain_release, &tFM_INST_DATA::mod_sustain_release},
    {"WAVEFORM", &tFM_INST_DATA::car_waveform, &tFM_INST_DATA::mod_waveform},
}};

// Where the operators' outputs go, by the connection bit.
struct Wiring {
    const char* carrier;
    const char* modulator;
};

// Indexed by the connection bit, so the order is fixed. With 0 the modulator feeds the carrier;
// with 1 both go to the output.
constexpr std::array<Wiring, 2> kWirings{{
    {"  Carrier ~←──────┐~", "  Modulator ~─────┘~"},
    {"  Carrier ~───────→~", "  Modulator ~─────→~"},
}};

void draw_summary(const tZENKOVRA_INS& instrument, const Palette& palette) {
    static constexpr std::array kPannings{"CENTER", "LEFT  ", "RiGHT "};
    const tFM_INST_DATA& data = instrument.fm_data;
    const Wiring& wiring = kWirings[fm::kConnection.get(data.feedback_connection)];

    SummaryWriter summary(palette);
    for (const Register& reg : kRegisters) {
        summary.heading(reg.name);
        summary.line(base::utf8_to_cp437(wiring.carrier), palette.carrier, base::byte2hex(data.*reg.carrier));
        summary.line(base::utf8_to_cp437(wiring.modulator), palette.modulator, base::byte2hex(data.*reg.modulator));
    }
    summary.heading("CONNECTiON/FB",
                    connection_name(instrument) + "~/~" + base::Num2Str(fm::kFeedback.get(data.feedback_connection)));
    // The panning is brought within bounds before it serves as an index, and the padding blanks
    // are trimmed so that the name ends at the right edge.
    summary.heading("PANNiNG", base::TrimStr(kPannings[bounded_panning(instrument.panning)]));
    // The sign is written separately because the magnitude is in hexadecimal: -18 becomes "-12",
    // and 0 becomes "+0".
    summary.heading("F-TUNE",
                    (instrument.fine_tune < 0 ? "-" : "+") + base::Num2Str(std::abs(instrument.fine_tune), 16));
}

void draw_bottom_border(int instrument, Variant variant, const Palette& palette) {
    // The reduced window treats each instrument as single, so it shows the voice even for half of
    // a pair.
    const auto pair = variant == Variant::full ? get_4op_pair_of(songdata, instrument) : std::nullopt;
    const std::string four_op = "~" + operator_count_symbol(4) + "~";
    const std::string labels = (pair ? bracketed(four_op) : voice_label(instrument)) + macro_marks(instrument) + " ";
    // The labels are filled up with border line to 58 - 9 = 49 cells. This wipes out longer labels
    // of the instrument shown before and stops short of the macros hint.
    const int width = kMacrosHintColumn - kSummaryBox.x1;
    draw_border_text(kSummaryBox.x1, kWindow.y2, PadC3StrRight(labels, width, glyph::kDoubleHorizontal), palette);
    if (!pair) return;

    // A pair is of no use until the song has four-operator tracks.
    const std::string wanting = bracketed("`" + operator_count_symbol(4) + " MODE`");
    const std::string label = songdata.track_4op_flags != 0 ? pair_label(*pair, instrument) : wanting;
    // Drawn last, because the filled border above runs across this column.
    draw_border_text(kPairColumn, kWindow.y2, label + " ", palette);
}

// The values index the colours in draw_lamp, so both must keep the same order.
enum class Activity { none, played, struck };

// A new note on any open track wins at once. Otherwise an open track that holds the instrument, or
// an earlier appearance in instrument_played, counts as played.
Activity activity_of(int instrument) {
    Activity activity = instrument_played[instrument] ? Activity::played : Activity::none;
    for (int track = 1; track <= songdata.nm_tracks; ++track) {
        if (tracks.event_table[track].instrument != instrument || !tracks.channel_on[track]) continue;
        if (tracks.row_event_flag[track]) return Activity::struck;
        activity = Activity::played;
    }
    return activity;
}

void draw_lamp(int y, Activity activity) {
    const std::array lights{colors.instrument_ai_off, colors.instrument_ai_on, colors.instrument_ai_trig};
    const int x = screen_x(kLampColumn);
    const char lamp = activity == Activity::struck ? glyph::kBullet : glyph::kLamp;
    // Only the foreground changes; the background is read back from the screen, so the lamp keeps
    // whatever lies beneath it.
    ShowStr(x, y, {&lamp, 1}, background_of(main_screen.at(x, y).attribute) + lights[static_cast<int>(activity)]);
}

// Lights the lamps of the listed instruments that have played, and flashes those being struck.
void instr_control_ai(const ListMenu& list) {
    // Covers just the visible lines, as this runs repeatedly while the menu is open. Marking an
    // instrument as played keeps its lamp lit after the note has ended.
    for (int instrument = list.curr_page(); instrument <= list.last_visible(); ++instrument) {
        const Activity activity = activity_of(instrument);
        if (activity != Activity::none) instrument_played[instrument] = true;
        draw_lamp(list.row_of(instrument), activity);
    }
}

}  // namespace

void draw_window(std::string_view title, Variant variant) {
    const Palette palette = palette_of(variant);
    const Attr lines = palette.background + palette.border;
    Frame(screen_x(kWindow.x1), screen_y(kWindow.y1), screen_x(kWindow.x2), screen_y(kWindow.y2), lines, title,
          palette.background + palette.title);
    draw_box(kSummaryBox, lines);
    draw_box(kListBox, lines);
    // The tees at both ends join the line to the list box's borders, with one bar for each row
    // between them.
    ShowVStr(screen_x(kSeparatorColumn), screen_y(kListBox.y1),
             glyph::kTeeDown + base::repeat(glyph::kVertical, kListLines) + glyph::kTeeUp, lines);
    // Starts with every lamp dark; the menu's callback lights them afterwards.
    for (int line = 1; line <= kListLines; ++line) draw_lamp(screen_y(kListBox.y1 + line), Activity::none);

    // The hints name keys that work only in the full window.
    if (variant == Variant::reduced) return;
    draw_border_text(kEditorHintColumn, kListBox.y2, hint("TAB", "EDITOR"), palette);
    draw_border_text(kMacrosHintColumn, kWindow.y2, hint("[SHiFT] TAB", "MACROS"), palette);
}

void INSTRUMENT_CONTROL_page_refresh(int instrument, Variant variant) {
    base::trace("ZNKVEXT4:INSTRUMENT_CONTROL_page_refresh");
    const Palette palette = palette_of(variant);
    // Only the full window's title leaves room for a number.
    if (variant == Variant::full) {
        ShowStr(screen_x(kTitleNumberColumn), screen_y(kWindow.y1), base::byte2hex(instrument),
                palette.background + palette.title);
    }
    draw_summary(songdata.instruments[instrument], palette);
    draw_bottom_border(instrument, variant, palette);
}

std::vector<std::string> list_items() {
    std::vector<std::string> items;
    // Markup characters in a name would otherwise change colours in the menu and throw off its
    // width.
    for (const Name& name : songdata.instrument_names) items.push_back(ui::without_markup(name.view()));
    return items;
}

tMENU_SETTING list_setting(int start) {
    // The menu draws no frame of its own, since draw_window has already drawn one. Both variants
    // use this setting and so both get the lamps.
    return {.len = Name::kCapacity,
            .lines = kListLines,
            .start = start,
            .position = Point{screen_x(kSeparatorColumn), screen_y(kListBox.y1)},
            .selectable = Selectable::all,
            .cycle_moves = false,
            .frame_enabled = false,
            .realtime_ext_proc = instr_control_ai};
}

}  // namespace editors::instrument_list
