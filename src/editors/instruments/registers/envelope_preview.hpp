// An operator's envelope as a bar graph. It is a sketch for the eye: the rates are on a logarithmic scale, and a phase
// is the wider the slower it is.
#pragma once

#include "ui/screen.hpp"

namespace editors::registers {

struct Envelope {
    int attack, decay, sustain, release;  // as in the registers
    int loudness;                         // 0 to 63
    bool sustained;
};

inline constexpr int kPreviewWidth = 60;
inline constexpr int kPreviewHeight = 11;

// Draws the graph and its ruler into a blank area. A release that waits for the key to come up has `colour2`.
void _show_adsr(ui::Point corner, const Envelope& envelope, ui::Attr colour1, ui::Attr colour2, ui::Attr ruler_attr);

}  // namespace editors::registers
