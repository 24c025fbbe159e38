/*
 * Opens a small text field at the pattern cursor and stores what is typed there. The two public
 * functions check the first character and choose a width, a character set and a `take` function;
 * run_field() then repeats the input until `take` stops refusing the text or Esc is pressed. The
 * `take` functions do the storing themselves, and their verdict also decides whether the cursor
 * moves on. Commands and instruments go to all entry tracks, a note name only to the cursor's
 * track and its partner.
 */
#include "editors/patterns/input_fields.hpp"

#include "base/settings.hpp"
#include "editors/patterns/event_edits.hpp"
#include "editors/patterns/field_edits.hpp"
#include "editors/patterns/navigation.hpp"
#include "engine/track_layout.hpp"
#include "ui/line_editor.hpp"
#include "ui/window.hpp"
#include "workspace/note_names.hpp"

namespace editors {
namespace {

using base::colors;
using base::config;
using namespace engine;
using namespace ui;
using namespace workspace;

constexpr auto kEffectChars = base::tCHARSET{}.with(effect_letters).with('a', 'z');
constexpr int kHighestFieldInstrument = 0xFA;
constexpr int kNoteWidth = 3, kInstrumentWidth = 2, kCommandWidth = 3;

// `refused` keeps the field open. The other two close it, but only `accepted` feeds a line.
enum class Verdict { refused, accepted, accepted_in_place };

struct InlineField {
    int width;
    tINPUT_STR_SETTING setting;
    Verdict (*take)(const std::string& text);
};

// The field opens with the character that was typed, and stays open until its text is taken or given up.
void run_field(char typed, InlineField field) {
    const Point at = pattern_cursor_cell();
    const Window window;
    window.claim({at.x, at.y, at.x + field.width - 1, at.y});
    field.setting.replace_initial = false;
    field.setting.terminate_keys = {kEsc, kEnter, kTab};

    // Position 2 lies behind the one character typed so far.
    InputResult input{.text = {typed}, .cur_pos = 2};
    Verdict verdict = Verdict::refused;
    while (verdict == Verdict::refused) {
        // After a refusal the field reopens with the same text and the caret where it was.
        field.setting.cur_pos = input.cur_pos;
        input =
            InputStr(input.text, at.x, at.y, field.width, field.width, colors.pattern_input_bckg + colors.pattern_input,
                     colors.pattern_input_warn + colors.pattern_input, field.setting);
        // Leaves before `take` is called, so Esc stores nothing.
        if (input.keystroke == kEsc) return;
        verdict = field.take(input.text);
    }

    // Tab moves one position to the right in place of the line feed, and stays put at the last
    // position.
    if (input.keystroke == kTab) {
        if (pattern_hpos < max_pattern_hpos()) ++pattern_hpos;
    } else if (verdict == Verdict::accepted) {
        feed_line();
    }
}

Verdict take_note_name(const std::string& text) {
    // An emptied field changes nothing and leaves the cursor on its line.
    if (text.empty()) return Verdict::accepted_in_place;
    const std::optional<int> note = parse_note(text);
    if (!note) return Verdict::refused;
    edit_event(partner_track(cursor_track()), current_line, [](tCHUNK& event) { event.note = 0; });
    edit_event(cursor_track(), current_line, [&](tCHUNK& event) { event.note = *note; });
    return Verdict::accepted;
}

Verdict take_instrument(const std::string& text) {
    if (text.empty()) return Verdict::accepted;
    // For example, "FA" gives 250 and passes, while "FB" gives 251 and is refused.
    const int instrument = base::Str2Num(text, 16);
    if (instrument > kHighestFieldInstrument) return Verdict::refused;
    snapshot_if_several_tracks();
    store_instrument(instrument);
    return Verdict::accepted;
}

Verdict take_command(const std::string& text) {
    if (text.empty()) return Verdict::accepted;
    const std::optional<Effect> effect = effect_code_of_letter(text[0]);
    // The first character is the effect and the rest its parameter in hex: "10F" is effect letter
    // 1 with parameter 15.
    const int param = base::Str2Num(text.substr(1), 16);
    // An unknown letter is refused before store_command() runs, so there is no snapshot either.
    return effect && store_command(command(*effect, param)) ? Verdict::accepted : Verdict::refused;
}

}  // namespace

void type_note_name(char typed) {
    if (config.midiboard || !note_letters().contains(typed)) return;
    run_field(typed, {kNoteWidth, {.valid_chars = note_name_chars()}, take_note_name});
}

// Every field but the instrument is treated as an effect column, so the cursor must not be on a
// note here.
void type_whole_value(char typed) {
    if (cursor_field() != Field::instrument) {
        if (kEffectChars.contains(typed))
            run_field(typed, {kCommandWidth, {.valid_chars = kEffectChars}, take_command});
    } else if (kHexChars.contains(typed)) {
        run_field(typed,
                  {kInstrumentWidth, {.valid_chars = kHexChars, .max_num = kHighestFieldInstrument}, take_instrument});
    }
}

}  // namespace editors
