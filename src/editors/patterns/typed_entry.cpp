/*
 * Turns a typed character into a change of the event under the cursor. type_into_pattern chooses
 * among note names, the small input field and direct typing by the cursor's column and the entry
 * mode. Direct typing reads the old value, replaces one digit, the octave or the effect letter,
 * stores the whole value again, and then moves the cursor.
 */
#include "editors/patterns/typed_entry.hpp"

#include "base/settings.hpp"
#include "editors/patterns/event_edits.hpp"
#include "editors/patterns/field_edits.hpp"
#include "editors/patterns/input_fields.hpp"
#include "editors/patterns/navigation.hpp"
#include "ui/keyboard.hpp"
#include "ui/line_editor.hpp"
#include "workspace/entry_mode.hpp"
#include "workspace/marked_block.hpp"
#include "workspace/note_names.hpp"
#include "workspace/recorder_state.hpp"

namespace editors {
namespace {

using base::config;
using namespace engine;
using namespace ui;
using namespace workspace;

// The event whose other digits a typed digit is combined with.
tCHUNK leading_event() {
    return get_chunk(current_pattern, current_line, note_recorder ? record_track_first : cursor_track());
}

enum class Place { note, octave, letter, high_digit, low_digit };

Place cursor_place_in_field() {
    using enum Place;
    // Indexed by the column within a track, which must stay below ten: 2 and 3 are the
    // instrument's digits, 4 to 6 the first effect and 7 to 9 the second. Column 5, for example,
    // is the high digit of the first parameter.
    constexpr Place kPlaces[] = {note,       octave,    high_digit, low_digit,  letter,
                                 high_digit, low_digit, letter,     high_digit, low_digit};
    return kPlaces[track_in_page(pattern_hpos)];
}

// The byte is a copy, and its other digit survives: 3Ah with a 7 typed at the high place gives
// 7Ah.
int with_digit(int byte, Place place, char digit) {
    (place == Place::high_digit ? base::kHighNibble : base::kLowNibble).set(byte, base::HexDigitValue(digit));
    return byte;
}

bool type_octave(char typed) {
    const int stored = get_chunk(current_pattern, current_line, cursor_track()).note;
    const int mark = fixed_mark(stored);
    if (typed < '1' || typed > '9' || !is_note(stored - mark)) return false;

    // Keeps the note's place in its octave. With twelve notes an octave, note 14 is the second of
    // its octave, and a typed 5 makes it 2 + 4 * 12 = 50. The mark is taken off for the sum and
    // put back when storing.
    const int note = (stored - mark - 1) % kNotesPerOctave + 1 + (typed - '1') * kNotesPerOctave;
    // The highest octave may be incomplete, so a valid digit can still lead past the last note;
    // the event then stays as it was.
    if (!is_note(note)) return false;
    edit_event(cursor_track(), current_line, [&](tCHUNK& event) { event.note = note + mark; });
    return true;
}

bool type_effect_letter(Effect effect) {
    // The old parameter is kept under the new letter. Where it is 0, a tempo or speed effect
    // starts from the song's own value instead.
    int param = leading_event().commands[cursor_column()].param;
    if (param == 0 && effect == Effect::set_tempo) param = songdata.tempo;
    if (param == 0 && effect == Effect::set_speed) param = songdata.speed;
    return store_command(command(effect, param));
}

bool type_digit(char typed, Place place) {
    if (!kHexChars.contains(typed)) return false;
    const tCHUNK event = leading_event();
    if (cursor_field() == Field::instrument) {
        store_instrument(with_digit(event.instrument, place, typed));
        return true;
    }
    const auto [effect, param] = event.commands[cursor_column()];
    return store_command(command(effect, with_digit(param, place, typed)));
}

bool type_character(Key key, Place place, Effect named_effect) {
    // Handled ahead of the shift test, which therefore does not apply to octaves.
    if (place == Place::octave) return type_octave(character_of(key));
    if (needlessly_shifted(key)) return false;
    return place == Place::letter ? type_effect_letter(named_effect) : type_digit(character_of(key), place);
}

void type_directly(Key key) {
    const std::optional<Effect> effect = effect_code_of_letter(character_of(key));
    // This gate holds for every place, digits and octaves included: a character without an effect
    // code goes no further.
    if (!effect || block_marking) return;

    const Place place = cursor_place_in_field();
    const bool accepted = type_character(key, place, *effect);

    if (types_digits_in_turn() && place == Place::high_digit) {
        ++pattern_hpos;
    } else if (accepted && config.linefeed) {
        // Back to the high digit before going down, so that the next line's value can be typed
        // straight away: column 5, then 6, then 5 one line lower. Without the line feed the cursor
        // stays on the low digit.
        if (types_digits_in_turn() && place == Place::low_digit) --pattern_hpos;
        line_down();
    }
}

}  // namespace

void type_into_pattern(Key key) {
    if (track_in_page(pattern_hpos) == 0) {
        type_note_name(character_of(key));
    } else if (types_into_input_field()) {
        type_whole_value(character_of(key));
    } else {
        type_directly(key);
    }
}

}  // namespace editors
