// Draws the macro editor's window.
#pragma once

#include "editors/instruments/macros/editor.hpp"

namespace editors::macros {

// All of it, with the preview indicator at rest.
void refresh(const Editor& editor);

enum class Indicator { resting, lit, inverted };
void draw_preview_indicator(const Editor& editor, Indicator state);

}  // namespace editors::macros
