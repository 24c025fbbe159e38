/*
 * Runs the window in which the song's settings are edited. SONG_VARIABLES restores the remembered
 * focus and runs one Form after another: Esc ends the visit, while F1 and Ctrl+Enter open another
 * window and then come back to a new form. Within a form, each round settles the focus, draws the
 * window, lets the focused control take input and passes the resulting key to the focus. Edits go
 * straight into the song, and finish brings dependent state into line after each form.
 */
#include "tools/song_variables.hpp"

#include <algorithm>

#include "base/scope.hpp"
#include "base/settings.hpp"
#include "base/trace.hpp"
#include "engine/clock.hpp"
#include "engine/idle.hpp"
#include "engine/playback.hpp"
#include "tools/choice_dialogs.hpp"
#include "tools/song_variables/fields.hpp"
#include "tools/song_variables/view.hpp"
#include "ui/keyboard.hpp"
#include "ui/line_editor.hpp"
#include "ui/window.hpp"
#include "workspace/change_watch.hpp"
#include "workspace/help.hpp"
#include "workspace/position_bank.hpp"
#include "workspace/recorder_state.hpp"
#include "workspace/views/pattern_view.hpp"
#include "workspace/views/status_display.hpp"

namespace tools {
namespace {

using base::colors;
using engine::songdata;
using namespace song_variables;
using namespace ui;
using namespace workspace;

constexpr std::string_view kPositionKey = "?song_variables_window?pos";
constexpr std::string_view kVolumeBoxKey = "?song_variables_window?pos_4op";

// A shortcut added to target_of in focus.cpp must be listed here as well, or it will do nothing
// while a name or number is being edited.
const KeyList kKeysThatLeaveAField = {kF1,   kEsc,  kEnter, kTab,  kShiftTab, kUp,   kDown, kCtrlEnter, kAltN, kAltE,
                                      kAltT, kAltS, kAltR,  kAltD, kAltO,     kAltI, kAltA, kAltL,      kAltB, kAltH,
                                      kAltF, kAltX, kAltU,  kAltK, kAltG,     kAltM, kAltC, kAltV,      kAltP};

// The song's timing with another number in the tempo or the speed field, if the field takes it.
std::optional<Timing> timing_with(const NumberField& field, int number) {
    if (!field.accepts(number)) return std::nullopt;
    return field.position == kTempo ? Timing{.tempo = number} : Timing{.speed = number};
}

class Form {
public:
    Form(const Counts& counts, Focus& focus) : counts_(counts), focus_(focus) {}

    // Returns the key that closed the window.
    Key run() {
        const Window window;
        // The hook captures this form, so it may not outlast run; the scoped value puts the former
        // hook back on return.
        const base::ScopedValue readout(engine::bpm_display_hook,
                                        [this] { draw_bpm(corner_, typed_timing_.value_or(Timing{})); });
        // Storing a name back under itself trims the blanks at its end before anything is drawn.
        for (const NameField& field : name_fields()) field.store(field.name.view());

        for (;;) {
            // Must come before drawing: the last round may have removed the focused track or
            // switched off the focused pair.
            focus_.settle();
            corner_ = draw_window(counts_, focus_);
            const Key key = operate_control();
            focus_.move(key);
            refresh_views();
            keyboard_reset_buffer_alt();
            // Tested at the end of the round, so a field left with one of these keys has already
            // stored its text.
            if (key == kEsc || key == kF1 || key == kCtrlEnter) return key;
        }
    }

private:
    // These return the key that is to move the focus.

    Key operate_control() {
        if (const NameField* field = find_control(name_fields(), focus_.position)) return edit_name(*field);
        if (const NumberField* field = find_control(number_fields(), focus_.position)) return edit_number(*field);

        const Point offset = focus_offset(focus_);
        SetCursorPos(corner_.x + offset.x, corner_.y + offset.y);
        ShowCursor();
        const Key key = getkey();
        // Space is still returned, but target_of has no target for it, so the focus stays on the
        // control.
        if (key == kSpace) press(focus_);
        return key;
    }

    // The text is stored whichever key ended the input, Esc included.
    Key edit_name(const NameField& field) const {
        const InputResult typed = input(field.name.view(), field.at, engine::Name::kCapacity, {});
        field.store(typed.text);
        return typed.keystroke;
    }

    // Only Esc leaves a number that is out of range. One that is in range is taken whatever the key, Esc too.
    Key edit_number(const NumberField& field) {
        // Restores `typed_timing_` on every return, so the readout goes back to the song's own
        // timing once typing ends.
        const base::ScopedValue songs_timing(typed_timing_);
        tINPUT_STR_SETTING setting{
            .valid_chars = field.radix == 16 ? kHexChars : kDecimalChars, .min_num = 1, .max_num = field.max()};
        // Timing can carry a trial value for these two fields, so the others get no preview.
        if (field.position == kTempo || field.position == kSpeed) {
            setting.ext_proc = [&](const std::string& text) { preview(field, base::Str2Num(text, field.radix)); };
        }

        // A refused number starts the input again from the stored value, not from what was typed.
        // For example, 0 followed by Enter brings the old tempo back into the field.
        for (;;) {
            const InputResult typed = input(field.text(), field.at, field.digits, setting);
            const int number = base::Str2Num(typed.text, field.radix);
            if (field.accepts(number)) field.store(number);
            if (field.accepts(number) || typed.keystroke == kEsc) return typed.keystroke;
        }
    }

    void preview(const NumberField& field, int number) {
        typed_timing_ = timing_with(field, number);
        draw_bpm(corner_, typed_timing_.value_or(Timing{}));
        // A step beyond the range yields nothing: at tempo 255 the step up would be 256, which the
        // field refuses, while 254 is still shown.
        const auto stepped = [&](int step) { return typed_timing_ ? timing_with(field, number + step) : std::nullopt; };
        draw_bpm_previews(corner_, stepped(+1), stepped(-1));
    }

    // The setting is taken by value, so the keys are added to a copy and the caller's setting can
    // serve for another round.
    InputResult input(std::string_view text, Point at, int length, tINPUT_STR_SETTING setting) const {
        setting.terminate_keys = kKeysThatLeaveAField;
        return InputStr(text, corner_.x + at.x, corner_.y + at.y, length, length,
                        colors.dialog_input_bckg + colors.dialog_input, colors.dialog_def_bckg + colors.dialog_def,
                        setting);
    }

    const Counts& counts_;
    Focus& focus_;
    Point corner_;
    std::optional<Timing> typed_timing_;  // while a valid tempo or speed is being typed
};

void finish(const Focus& focus) {
    // Recording may not reach past the last track: with 12 tracks to record and a song cut to 9, 9
    // remain.
    record_track_count = std::min<int>(record_track_count, songdata.nm_tracks);
    engine::pack_song_flags();
    // While a song is playing, the player keeps the depths it is using.
    if (engine::play_status == engine::isStopped) {
        engine::tremolo_depth = engine::tremolo_depth_flag;
        engine::vibrato_depth = engine::vibrato_depth_flag;
    }
    add_bank_position(kPositionKey, kAnyTag, focus.position);
    add_bank_position(kVolumeBoxKey, kAnyTag, focus.on_volume_box);
    show_bpm = false;
}

}  // namespace

void SONG_VARIABLES() {
    base::trace("ZNKVEXTN:SONG_VARIABLES");
    // Stands before the speed-up limit and the trimming of the names, so both fall within its
    // lifetime.
    const ChangeWatch watch;
    const Counts counts;
    Focus focus{get_bank_position(kPositionKey), get_bank_position(kVolumeBoxKey) != 0};
    // The limit must be the first operand, because it has to correct the song even during
    // playback. The player's own copy follows only when stopped.
    if (limit_macro_speedup() && engine::play_status == engine::isStopped) {
        engine::macro_speedup = songdata.macro_speedup;
    }

    while (!quit_program) {
        const Key key = Form(counts, focus).run();
        finish(focus);
        if (key == kEsc) return;
        // The form has been destroyed by now, along with its window and its readout hook. The
        // focus lives outside it, so the next form opens at the same place.
        key == kF1 ? Help("song_variables") : LINE_MARKING_SETUP();
    }
}

}  // namespace tools
