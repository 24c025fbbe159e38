/*
 * Translates between note numbers and three-character names. `note_names` is the only place that
 * spells a name; the way back tries each note's spelling until one matches, so the choice between
 * B and H holds for both directions.
 */
#include "workspace/note_names.hpp"

#include "base/settings.hpp"
#include "engine/song.hpp"
#include "ui/line_editor.hpp"
#include "workspace/editing_state.hpp"

namespace workspace {

using engine::kNotesPerOctave;

std::string note_names(int note) {
    if (!engine::is_note(note)) return "   ";
    constexpr std::string_view kLetters = "CCDDEFFGGAAB";
    constexpr std::string_view kSigns = "-#-#--#-#-#-";
    // Notes count from 1, so 1 is taken off before dividing: note 14 gives semitone 1 and octave
    // 2, "C#2".
    const int semitone = (note - 1) % kNotesPerOctave;
    const int octave = (note - 1) / kNotesPerOctave + 1;
    const char letter = kLetters[semitone] == 'B' ? base::to_upper(b_note_letter()) : kLetters[semitone];
    return {letter, kSigns[semitone], static_cast<char>('0' + octave)};
}

std::optional<int> note_named(std::string_view name) {
    for (int note = 1; note <= engine::kHighestNote; ++note) {
        if (note_names(note) == name) return note;
    }
    return std::nullopt;
}

std::optional<int> parse_note(std::string_view typed) {
    std::string name = base::Upper(typed);
    // The dash has to come before the octave: "c" grows to "C-" and then gets the current octave,
    // while "c4" becomes "C-4" and is complete. Empty text matches no note.
    if (name.size() == 1 || (name.size() == 2 && ui::kDecimalChars.contains(name[1]))) name.insert(1, "-");
    if (name.size() == 2) name += base::Num2Str(current_octave);
    return note_named(name);
}

char b_note_letter() { return base::config.use_h_for_b ? 'h' : 'b'; }

base::tCHARSET note_letters() {
    const std::string letters = std::string("acdefg") + b_note_letter();
    return base::tCHARSET{}.with(letters).with(base::Upper(letters));
}

base::tCHARSET note_name_chars() { return note_letters().with("#-").with('1', '9'); }

int fixed_mark(int note) { return engine::is_fixed_note(note) ? engine::kFixedNoteMark : 0; }

}  // namespace workspace
