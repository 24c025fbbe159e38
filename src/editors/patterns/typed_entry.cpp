#include "editors/patterns/typed_entry.hpp"

#include "base/settings.hpp"
#include "editors/patterns/effect_ranges.hpp"
#include "editors/patterns/event_edits.hpp"
#include "editors/patterns/navigation.hpp"
#include "editors/patterns/recorder.hpp"
#include "engine/track_layout.hpp"
#include "ui/keyboard.hpp"
#include "ui/line_editor.hpp"
#include "ui/window.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/marked_block.hpp"
#include "workspace/marks.hpp"
#include "workspace/piano.hpp"
#include "workspace/recorder_state.hpp"
#include "workspace/undo.hpp"

namespace editors {
namespace {

using base::colors;
using base::config;
using namespace engine;
using namespace ui;
using namespace workspace;

constexpr auto kEffectChars = base::tCHARSET{}.with(effect_letters).with('a', 'z');
constexpr int kHighestFieldInstrument = 0xFA;

// Writing. While the recorder is on, all its tracks get what is typed.

/// An entry that reaches over several tracks can be undone.
void snapshot_if_several_tracks() {
    if (record_track_count > 1) undo_snapshot();
}

template <class Change>
void edit_entry_tracks(Change change) {
    for (const int track : entry_tracks()) edit_event(track, current_line, change);
}

/// The event whose other digits a typed digit is combined with.
tCHUNK leading_event() {
    return get_chunk(current_pattern, current_line, note_recorder ? record_track_first : cursor_track());
}

int cursor_column() { return cursor_field() == Field::effect1 ? 1 : 2; }

void store_instrument(int instrument) {
    edit_entry_tracks([&](tCHUNK& event) { event.instrument = instrument; });
    if (instrument == 0 || !config.update_ins) return;
    select_instrument(instrument);
    unmark_instruments();
}

bool store_command(Command typed) {
    const std::optional<Command> valid = correct_range(typed);
    if (!valid) return false;
    snapshot_if_several_tracks();
    edit_entry_tracks([&](tCHUNK& event) { event.commands[cursor_column()] = *valid; });
    return true;
}

// Input fields

enum class Verdict { refused, accepted, accepted_in_place };

struct InlineField {
    int width;
    InputSetting setting;
    Verdict (*take)(const std::string& text);
};

/// The field opens with the character that was typed, and stays open until its text is taken or given up.
void run_field(char typed, InlineField field) {
    const Point at = pattern_cursor_cell();
    const Window window;
    window.claim({at.x, at.y, at.x + field.width - 1, at.y});
    field.setting.replace_initial = false;
    field.setting.terminate_keys = {kEsc, kEnter, kTab};

    InputResult input{.text = {typed}, .cur_pos = 2};
    Verdict verdict = Verdict::refused;
    while (verdict == Verdict::refused) {
        field.setting.cur_pos = input.cur_pos;
        input =
            InputStr(input.text, at.x, at.y, field.width, field.width, colors.pattern_input_bckg + colors.pattern_input,
                     colors.pattern_input_warn + colors.pattern_input, field.setting);
        if (input.keystroke == kEsc) return;
        verdict = field.take(input.text);
    }

    if (input.keystroke == kTab) {
        if (pattern_hpos < max_pattern_hpos()) ++pattern_hpos;
    } else if (verdict == Verdict::accepted) {
        feed_line();
    }
}

base::tCHARSET note_letters() {
    const std::string letters = std::string("acdefg") + b_note_letter();
    return base::tCHARSET{}.with(letters).with(base::Upper(letters));
}

/// "C", "C#" and "C4" are short for names of three characters.
std::string complete_note_name(std::string name) {
    if (name.size() == 1 || (name.size() == 2 && kDecimalChars.contains(name[1]))) name.insert(1, "-");
    if (name.size() == 2) name += base::Num2Str(current_octave);
    return base::Upper(name);
}

Verdict take_note_name(const std::string& text) {
    if (text.empty()) return Verdict::accepted_in_place;
    const std::string name = complete_note_name(text);
    for (int note = 1; note <= kHighestNote; ++note) {
        if (note_names(note) != name) continue;
        edit_event(partner_track(cursor_track()), current_line, [](tCHUNK& event) { event.note = 0; });
        edit_event(cursor_track(), current_line, [&](tCHUNK& event) { event.note = note; });
        return Verdict::accepted;
    }
    return Verdict::refused;
}

Verdict take_instrument(const std::string& text) {
    if (text.empty()) return Verdict::accepted;
    const int instrument = base::Str2Num(text, 16);
    if (instrument > kHighestFieldInstrument) return Verdict::refused;
    snapshot_if_several_tracks();
    store_instrument(instrument);
    return Verdict::accepted;
}

Verdict take_command(const std::string& text) {
    if (text.empty()) return Verdict::accepted;
    const std::optional<Effect> effect = effect_code_of_letter(text[0]);
    const int param = base::Str2Num(text.substr(1), 16);
    return effect && store_command(command(*effect, param)) ? Verdict::accepted : Verdict::refused;
}

void type_note_name(char typed) {
    if (config.midiboard || !note_letters().contains(typed)) return;
    run_field(typed, {3, {.valid_chars = note_letters().with("#-").with('1', '9')}, take_note_name});
}

void type_whole_value(char typed) {
    if (cursor_field() != Field::instrument) {
        if (kEffectChars.contains(typed)) run_field(typed, {3, {.valid_chars = kEffectChars}, take_command});
    } else if (kHexChars.contains(typed)) {
        run_field(typed, {2, {.valid_chars = kHexChars, .max_num = kHighestFieldInstrument}, take_instrument});
    }
}

// Typing straight into the event

enum class Place { note, octave, letter, high_digit, low_digit };

Place cursor_place_in_field() {
    using enum Place;
    constexpr Place kPlaces[] = {note,       octave,    high_digit, low_digit,  letter,
                                 high_digit, low_digit, letter,     high_digit, low_digit};
    return kPlaces[track_in_page(pattern_hpos)];
}

int with_digit(int byte, Place place, char digit) {
    const int value = base::HexDigitValue(digit);
    return place == Place::high_digit ? value << 4 | (byte & 0x0F) : (byte & 0xF0) | value;
}

bool type_octave(char typed) {
    const int stored = get_chunk(current_pattern, current_line, cursor_track()).note;
    const int mark = is_fixed_note(stored) ? kFixedNoteMark : 0;
    if (typed < '1' || typed > '9' || !is_note(stored - mark)) return false;

    const int note = (stored - mark - 1) % kNotesPerOctave + 1 + (typed - '1') * kNotesPerOctave;
    if (!is_note(note)) return false;
    edit_event(cursor_track(), current_line, [&](tCHUNK& event) { event.note = note + mark; });
    return true;
}

bool type_effect_letter(Effect effect) {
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
    if (place == Place::octave) return type_octave(character_of(key));
    if (needlessly_shifted(key)) return false;
    return place == Place::letter ? type_effect_letter(named_effect) : type_digit(character_of(key), place);
}

void type_directly(Key key) {
    const std::optional<Effect> effect = effect_code_of_letter(character_of(key));
    if (!effect || block_marking) return;

    const Place place = cursor_place_in_field();
    const bool accepted = type_character(key, place, *effect);

    const bool both_digits_in_turn = config.command_typing == 2;
    if (both_digits_in_turn && place == Place::high_digit) {
        ++pattern_hpos;
    } else if (accepted && config.linefeed) {
        if (both_digits_in_turn && place == Place::low_digit) --pattern_hpos;
        line_down();
    }
}

/// Half a four-operator voice is of no use, so the partner's note goes too.
void erase_field_of(int track) {
    const Field field = cursor_field();
    if (field == Field::effect1 || field == Field::effect2) {
        return edit_event(track, current_line, [](tCHUNK& event) { event.commands[cursor_column()] = {}; });
    }

    const bool with_instrument = field == Field::instrument || config.midiboard;
    edit_event(track, current_line, [&](tCHUNK& event) {
        if (field == Field::note) event.note = 0;
        if (with_instrument) event.instrument = 0;
    });
    if (!in_4op_pair(track)) return;
    edit_event(partner_track(track), current_line, [&](tCHUNK& event) {
        event.note = 0;
        if (with_instrument) event.instrument = 0;
    });
}

}  // namespace

void type_into_pattern(Key key) {
    if (track_in_page(pattern_hpos) == 0) {
        type_note_name(character_of(key));
    } else if (config.command_typing == 0) {
        type_whole_value(character_of(key));
    } else {
        type_directly(key);
    }
}

void erase_field() {
    snapshot_if_several_tracks();
    for (const int track : entry_tracks()) erase_field_of(track);

    if (config.backspace_dir == 2) {
        line_up();
    } else if (config.linefeed || current_line == songdata.patt_len - 1) {
        line_down();
    }
}

void enter_key_off() {
    snapshot_if_several_tracks();
    edit_entry_tracks([](tCHUNK& event) { event = {kKeyOff, 0, event.commands}; });
    if (note_recorder) keyboard_reset_buffer();
    feed_line();
}

}  // namespace editors
