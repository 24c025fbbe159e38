/*
 * Finds and rewrites events by means of a text of 11 characters. Both uses go through merged,
 * which lays the mask's fixed characters over the event's own text: the event matches if that
 * changes nothing, and is rewritten by reading the merged text back into numbers. Key-off and the
 * clearing mark stand for the whole note field, so they are compared as a whole before any
 * merging.
 */
#include "tools/editing/event_mask.hpp"

#include "base/strings.hpp"
#include "workspace/note_names.hpp"
#include "workspace/views/event_text.hpp"

namespace tools {
namespace {

using engine::kKeyOff;
using workspace::fixed_mark;

constexpr int kLetterColumn = 1, kSignColumn = 2, kOctaveColumn = 3;
// Cannot be typed, as no note column accepts this character; only set_clearing puts it in.
constexpr std::string_view kClearNote = "\x07\x07\x07";

char b_letter() { return base::to_upper(workspace::b_note_letter()); }

// In one pattern layout it ends in the wildcard's character, so it must be told from a mask before wildcards are read.
std::string key_off_text() { return workspace::note_text(kKeyOff); }

std::string accepted_at(int column) {
    switch (column) {
    case kLetterColumn: return std::string("ACDEFG") + b_letter();
    case kSignColumn: return "#-";
    case kOctaveColumn: return "123456789";
    case EventMask::kEffect1.first:
    case EventMask::kEffect2.first: return std::string(engine::effect_letters);
    default: return "0123456789ABCDEF";
    }
}

// Unlike in the pattern view, nothing is written with placeholders: no note is blanks, and no effect is "000".
std::string plain_text(int note) { return workspace::note_names(note - fixed_mark(note)); }
std::string plain_text(engine::Command command) {
    return engine::effect_letter(command.effect) + base::byte2hex(command.param);
}

}  // namespace

// Takes the first field that ends past the column: 5 is not below the note's end, 4, but is below
// 6, so it lies in the instrument.
MaskField EventMask::field_at(int column) {
    for (const MaskField field : kFields) {
        if (column < field.end()) return field;
    }
    return kEffect2;
}

// Also returns true when type_into_note drops the character, such as a 9 under the letter D, so
// the caller's cursor still moves on.
bool EventMask::type(int column, char typed) {
    typed = base::to_upper(typed);
    if (accepted_at(column).find(typed) == std::string::npos) return false;
    if (column < kNote.end()) {
        type_into_note(column, typed);
    } else {
        at(column) = typed;
    }
    return true;
}

void EventMask::type_into_note(int column, char typed) {
    if (text(kNote) == key_off_text() || text(kNote) == kClearNote) set(kNote, base::repeat(kWildcard, kNote.width));

    // C-9 is the only note of its octave, and E and B have no sharp.
    const char& letter = at(kLetterColumn);
    // A reference, so the checks below see the letter just typed. Typing D over C-9 gives D-8, and
    // E over C#4 gives E-4.
    if (typed == '9' && letter != 'C') return;
    at(column) = typed;
    if (column == kLetterColumn && letter != 'C' && at(kOctaveColumn) == '9') at(kOctaveColumn) = '8';
    if ((letter == 'E' || letter == b_letter()) && at(kSignColumn) == '#') at(kSignColumn) = '-';
}

void EventMask::set_key_off() { set(kNote, key_off_text()); }

void EventMask::set_clearing(MaskField field) {
    set(field, field.first == kNote.first ? std::string(kClearNote) : base::repeat('0', field.width));
}

// With a mask that fixes only the last character as 5, C-4 becomes C-5. The text must have at
// least as many characters as the field is wide.
std::string EventMask::merged(MaskField field, std::string text) const {
    const std::string_view mask = this->text(field);
    for (int i = 0; i < field.width; ++i) {
        if (mask[i] != kWildcard) text[i] = mask[i];
    }
    return text;
}

bool EventMask::matches_note(int note) const {
    if (note == kKeyOff) return text(kNote) == key_off_text();
    // The fixed mark is taken off first, so a fixed note is found like a plain one. Codes that are
    // neither empty nor a note match no mask, not even one of wildcards.
    return (note == 0 || engine::is_note(note - fixed_mark(note))) && matches(kNote, plain_text(note));
}

bool EventMask::matches(const engine::tCHUNK& event) const {
    return matches_note(event.note) && matches(kInstrument, base::byte2hex(event.instrument)) &&
           matches(kEffect1, plain_text(event.commands[1])) && matches(kEffect2, plain_text(event.commands[2]));
}

int EventMask::new_note(int note) const {
    if (text(kNote) == kClearNote) return 0;
    if (text(kNote) == key_off_text()) return kKeyOff;

    const std::string name = merged(kNote, plain_text(note));
    // An unchanged name returns the note itself without a lookup. A merged name that spells no
    // note leaves the event's note alone, and a new note keeps the fixed mark of the old.
    if (name == plain_text(note)) return note;
    const std::optional<int> named = workspace::note_named(name);
    return named ? *named + fixed_mark(note) : note;
}

engine::Command EventMask::new_command(MaskField field, engine::Command command) const {
    const std::string text = merged(field, plain_text(command));
    // A code that has no letter stays unless the mask names another.
    return {engine::effect_code_of_letter(text[0]).value_or(command.effect),
            static_cast<std::uint8_t>(base::Str2Num(text.substr(1), 16))};
}

engine::tCHUNK EventMask::applied_to(engine::tCHUNK event) const {
    event.note = new_note(event.note);
    // If the mask fixes only the first digit as 1, instrument 2F becomes 1F, which is 31.
    event.instrument = base::Str2Num(merged(kInstrument, base::byte2hex(event.instrument)), 16);
    event.commands = {new_command(kEffect1, event.commands[1]), new_command(kEffect2, event.commands[2])};
    return event;
}

}  // namespace tools
