// The keyboard as a piano of two and a half octaves.
#pragma once

#include <optional>
#include <vector>

#include "base/array1.hpp"
#include "ui/keys.hpp"

namespace workspace {

// In semitones from the C of the current octave: the two lower rows of keys, then the two upper ones.
inline constexpr base::Array1<ui::Scan, 29> piano_keys{
    ui::Scan::z,      ui::Scan::s,      ui::Scan::x,      ui::Scan::d,      ui::Scan::c,      ui::Scan::v,
    ui::Scan::g,      ui::Scan::b,      ui::Scan::h,      ui::Scan::n,      ui::Scan::j,      ui::Scan::m,
    ui::Scan::q,      ui::Scan::digit2, ui::Scan::w,      ui::Scan::digit3, ui::Scan::e,      ui::Scan::r,
    ui::Scan::digit5, ui::Scan::t,      ui::Scan::digit6, ui::Scan::y,      ui::Scan::digit7, ui::Scan::u,
    ui::Scan::i,      ui::Scan::digit9, ui::Scan::o,      ui::Scan::digit0, ui::Scan::p,
};

bool is_piano_key(ui::Scan scan);

// The key's note in the current octave. Nothing for another key, or beyond the highest note.
std::optional<int> piano_note(ui::Scan scan);

// The notes of the piano keys that are down, lowest first.
std::vector<int> held_piano_notes();

}  // namespace workspace
