/*
 * Turns the fields of an event into texts of fixed width, so that the columns line up. Empty
 * fields and key-off take their characters from the configured layout.
 */
#include "workspace/views/event_text.hpp"

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "engine/song.hpp"
#include "ui/glyphs.hpp"
#include "workspace/note_names.hpp"

namespace workspace {
namespace {

using namespace ui::glyph;

struct Placeholders {
    char key_off[3];
    char instrument_digit;
    char no_effect[3];
};

// Indexed by `pattern_layout`, so the order of the rows is part of that setting's meaning, and it
// must lie between 0 and 2.
constexpr Placeholders kLayouts[] = {
    {{kSquare, kSquare, kSquare}, kLowDot, {kDot, kDot, kDot}},
    {{kDoubleHorizontal, kDoubleHorizontal, kDoubleHorizontal}, kDot, {kLowDot, kLowDot, kLowDot}},
    {{'^', '^', kDot}, kDot, {kDot, kLowDot, kLowDot}},
};

const Placeholders& placeholders() { return kLayouts[base::config.pattern_layout]; }

}  // namespace

std::string note_text(int note) {
    if (note == 0) return {kDot, kDot, kDot};
    // The length is passed because the array has no terminating zero.
    if (note == engine::kKeyOff) return {placeholders().key_off, 3};
    // The mark is taken off first, so a fixed note reads like the plain one; only its colour tells
    // them apart.
    if (engine::is_fixed_note(note)) return note_names(note - engine::kFixedNoteMark);
    return engine::is_note(note) ? note_names(note) : "???";
}

std::string instrument_text(int instrument) {
    // Hexadecimal: instrument 26 fills both places, 10 takes one after a filler, and 0 leaves two
    // fillers.
    return base::PadStrLeft(instrument == 0 ? "" : base::Num2Str(instrument, 16), 2, placeholders().instrument_digit);
}

std::string command_text(engine::Command command) {
    if (command.empty()) return {placeholders().no_effect, 3};
    return engine::effect_letter(command.effect) + base::byte2hex(command.param);
}

}  // namespace workspace
