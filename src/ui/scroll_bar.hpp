// Scroll bars. Each has an arrow at both ends and is at least five cells long; `position` runs up to `total`. They are
// drawn whole at every call, since the display repaints only the cells that changed.
#pragma once

#include "ui/screen.hpp"

namespace ui {

// The bars of windows. They have a thumb when `total` exceeds their length.
void HScrollBar(int x, int y, int length, int total, int position, Attr bar_attr, Attr thumb_attr);
void VScrollBar(int x, int y, int length, int total, int position, Attr bar_attr, Attr thumb_attr);

// The bars of the pattern and order views, which leave open windows alone.
void draw_hscroll_bar(int x, int y, int length, int total, int position, Attr bar_attr, Attr thumb_attr);
void draw_vscroll_bar(int x, int y, int length, int total, int position, Attr bar_attr, Attr thumb_attr);

}  // namespace ui
