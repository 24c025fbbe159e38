/*
 * Paints the status box from the engine's playback state and then hands over to the track marks
 * and meters. `status_refresh` is the regular path, and its early returns decide how much is drawn
 * in each playing mode. The play state and the time are also copied into the main frame's top line
 * while a window lies over the box. `show_bpm` is shared by the speed and time rows, which swap to
 * beats per minute and timer readouts together until the fast blink phase ends. Seeks use two
 * small functions of their own that redraw the screen at once.
 */
#include "workspace/views/status_display.hpp"

#include <algorithm>
#include <cstdlib>

#include "base/paths.hpp"
#include "base/settings.hpp"
#include "base/strings.hpp"
#include "base/trace.hpp"
#include "engine/clock.hpp"
#include "engine/current_song.hpp"
#include "engine/idle.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "ui/display.hpp"
#include "ui/glyphs.hpp"
#include "ui/screen.hpp"
#include "workspace/attributes.hpp"
#include "workspace/file_state.hpp"
#include "workspace/texts.hpp"
#include "workspace/views/layout.hpp"
#include "workspace/views/pattern_view.hpp"
#include "workspace/views/track_status.hpp"

namespace workspace {
namespace {

using base::byte2dec;
using base::byte2hex;
using base::colors;
using ui::Attr;
using ui::ShowCStr_skip_window;
using ui::ShowStr_skip_window;
using namespace layout;
using namespace ui::glyph;

constexpr int kModifiedX = 8, kTimeX = 13, kStateX = 14;
constexpr int kNameWidth = 8, kExtensionWidth = 3;

// State and time move up into the main frame's top line while a window hides them.
constexpr int kTopStateX = 2, kTopStateWidth = 12;
constexpr int kTopTimeX = 16, kTopTimeWidth = 11;

Attr on_status(int foreground) { return colors.status_background + foreground; }
Attr value_attr() { return on_status(colors.status_dynamic_txt); }
Attr main_border_attr() { return on_main(colors.main_border); }

// One cell stands for the whole box: if a window covers the second value's place in the state row,
// the box counts as hidden.
bool status_box_hidden() {
    return ui::main_screen.covers[ui::calc_cell_offset(kSecondValueX, kStateRow)] == ui::Cover::window;
}

void draw_top_line(int x, int width) {
    ShowStr_skip_window(x, 1, base::repeat(kHorizontal, width), main_border_attr());
}

void draw_play_state() {
    const std::string state = engine::play_status_str();
    ShowStr_skip_window(kStateX, kStateRow, state, on_status(colors.status_play_state));
    // The frame is restored on each refresh, whether or not the box is hidden. This removes the
    // copied state once the window has closed, and the rest of a longer text when the state
    // changes.
    draw_top_line(kTopStateX, kTopStateWidth);
    if (status_box_hidden()) ShowStr_skip_window(kTopStateX, 1, ' ' + state, main_border_attr());
}

// A jump entry in the order holds no pattern number, so it is shown as pattern 0.
int pattern_of_playing_order() {
    const int entry = engine::songdata.pattern_order[engine::playing_order];
    return engine::is_order_jump(entry) ? 0 : entry;
}

void draw_position() {
    const bool single = engine::play_single_pattern;
    // The repeat mark is for playing through the order. A single pattern has no order entry to
    // return to, so it gets "--" for its order and no mark, though it shares the highlight colour.
    const bool repeats = !single && engine::repeat_pattern && !engine::replay_forbidden && !engine::calibrating;
    const std::string pattern = byte2hex(single ? engine::playing_pattern : pattern_of_playing_order());
    const Attr pattern_attr = single || repeats ? on_pattern(colors.status_dynamic_txt) : value_attr();

    ShowStr_skip_window(kFirstValueX, kPositionRow, single ? "--" : byte2hex(engine::playing_order), value_attr());
    // Without repeat a space is written in the mark's place, which wipes the mark left by an
    // earlier refresh.
    ShowStr_skip_window(kSecondValueX, kPositionRow, pattern + ' ' + (repeats ? kRepeat : ' '), pattern_attr);
    ShowStr_skip_window(kFirstValueX, kLineRow, byte2hex(engine::playing_line), value_attr());
}

std::string tempo_text() { return base::PadStrRight(byte2dec(engine::tempo) + tempo_unit(), 4); }

void draw_speed() {
    const Attr label_attr = on_status(colors.status_static_txt);
    // There are three cases. Without `show_bpm` the row has speed and tempo; with it, the computed
    // beats per minute, unless `bpm_display_hook` is set. In that last case nothing is written
    // here and the row keeps what it has.
    if (!show_bpm) {
        ShowStr_skip_window(kLabelX, kSpeedRow, "SPEED/TEMPO     /", label_attr);
        ShowStr_skip_window(kFirstValueX, kSpeedRow, byte2hex(engine::speed), value_attr());
        ShowStr_skip_window(kSecondValueX, kSpeedRow, tempo_text(), value_attr());
    } else if (!engine::bpm_display_hook) {
        const double bpm = engine::calc_real_bpm(engine::tempo, engine::speed, engine::rows_per_beat_setting);
        ShowStr_skip_window(kLabelX, kSpeedRow, "SPEED iN BPM", label_attr);
        ShowStr_skip_window(kFirstValueX, kSpeedRow, base::PadStrRight(base::Real2Str(bpm), 7), value_attr());
    }
}

// How far the timer is tuned, or else its rate.
std::string timer_text() {
    // Both shifts are added before the text is chosen. Shifts of 3 and -1 give "+2", while 2 and
    // -2 cancel out and show the plain rate. The sign is put on by hand, so the number itself must
    // be absolute.
    const int shift = engine::timer_rate_shift + engine::playback_speed_shift;
    const std::string hertz =
        shift == 0 ? base::Num2Str(engine::timer_rate) : (shift > 0 ? '+' : '-') + base::Num2Str(std::abs(shift));
    return "~ ~ " + base::CenterStr(hertz + kHertz, 5) + " ~ ~";
}

std::string time_text() {
    if (engine::play_status == engine::isStopped) return " 00~:~00~.~0 ";
    return " ~" + song_time_text() + "~ ";
}

void draw_time() {
    const std::string text = show_bpm ? timer_text() : time_text();
    // The highlight belongs to the timer readout alone; the song time keeps its usual colours even
    // if the blink phase is on.
    const bool highlighted = show_bpm && engine::fast_blink_phase;
    ShowCStr_skip_window(kTimeX, kStatusBottomRow, text,
                         highlighted ? base::background(colors.status_border) : on_status(colors.status_text_dis),
                         on_status(colors.status_border));
    draw_top_line(kTopTimeX, kTopTimeWidth);
    if (status_box_hidden()) {
        ShowCStr_skip_window(kTopTimeX, 1, text,
                             highlighted ? base::background(colors.main_border) : main_border_attr(),
                             main_border_attr());
    }
}

// The name is cut and then padded, so the brackets keep their places: with a width of 3, "ab"
// becomes "[ab ]" and "abcd" becomes "[abc]".
std::string bracketed(std::string_view name, int width) {
    return '[' + base::PadStrRight(base::displayable(name).substr(0, width), width) + ']';
}

// A file's name in its real case; a new song's in the style of the screen's own texts.
std::string shown_module_name() { return module_name == kUnnamedModule ? base::UpperSmallI(module_name) : module_name; }

void draw_file() {
    const Attr border = on_status(colors.status_border);
    const std::string name = shown_module_name();
    const std::size_t dot = name.rfind('.');
    // The last dot starts the extension, so "a.b.xyz" gives "xyz". A name without a dot needs the
    // test, because `npos + 1` wraps to 0 and the whole name would be taken for an extension.
    const std::string extension = dot == name.npos ? "" : name.substr(dot + 1);
    ShowStr_skip_window(kLabelX, kStateRow, bracketed(base::NameOnly(name), kNameWidth), value_attr());
    ShowStr_skip_window(kLabelX, kStatusBottomRow, bracketed(extension, kExtensionWidth), border);
    // Both branches write the same three cells: the frame's own line covers the disk mark again
    // when the song counts as untouched.
    if (engine::song_untouched) {
        ShowStr_skip_window(kModifiedX, kStatusBottomRow, base::repeat(kDoubleHorizontal, 3), border);
    } else {
        ShowStr_skip_window(kModifiedX, kStatusBottomRow, std::string{'[', kDisk, ']'}, on_main(colors.main_behavior));
    }
}

}  // namespace

// Nothing is drawn here. The next `status_refresh` shows the readout, and the phase set here keeps
// `show_bpm` on until a refresh finds the phase over.
void flash_bpm() {
    show_bpm = true;
    engine::fast_blink_phase = true;
    engine::fast_blink_counter = 0;
}

void status_refresh() {
    base::trace("REALTIME:status_refresh:1/4");
    if (engine::instrument_test_active) return;

    base::trace_within("REALTIME:status_refresh:2/4");
    if (engine::track_markers_active) return draw_track_markers();

    base::trace_within("REALTIME:status_refresh:3/4");
    draw_play_state();
    // When a single line is played, only the state is updated, and the position, time and tracks
    // stay as they were last drawn.
    if (engine::play_single_line) return;

    base::trace_within("REALTIME:status_refresh:4/4");
    draw_position();
    draw_speed();
    draw_time();
    // Cleared only after speed and time are drawn, so both rows use the same mode within one
    // refresh. The ordinary values return with the next one.
    if (!engine::fast_blink_phase) show_bpm = false;
    draw_file();
    draw_track_status();
}

void show_seek_start() {
    ShowStr_skip_window(kTimeX, kStatusBottomRow, " --:--.- ", on_status(colors.status_border));
    ui::force_redraw();
}

// The line is blanked because only the order entry and its pattern are reported during a seek.
// `force_redraw` puts them on screen without waiting for a regular refresh.
void update_status() {
    const Attr attr = on_pattern(colors.status_dynamic_txt);
    ShowStr_skip_window(kFirstValueX, kPositionRow, byte2hex(engine::playing_order), attr);
    ShowStr_skip_window(kSecondValueX, kPositionRow, byte2hex(pattern_of_playing_order()), attr);
    ShowStr_skip_window(kFirstValueX, kLineRow, "--", attr);
    ui::force_redraw();
}

}  // namespace workspace
