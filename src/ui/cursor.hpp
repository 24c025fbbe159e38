// The blinking text cursor.
#pragma once

#include "ui/font.hpp"
#include "ui/geometry.hpp"

namespace ui {

// The pixel lines of a cell that the cursor fills.
struct CursorShape {
    int start_line = 0;
    int end_line = 0;

    bool operator==(const CursorShape&) const = default;
};

inline constexpr CursorShape kThinCursor{13, 14};
inline constexpr CursorShape kWideCursor{1, 14};
inline constexpr CursorShape kHiddenCursor{kGlyphHeight, kGlyphHeight};

struct Cursor {
    Point pos;
    CursorShape shape = kHiddenCursor;

    bool operator==(const Cursor&) const = default;
};

inline Cursor text_cursor;

inline void SetCursorPos(int x, int y) { text_cursor.pos = {x, y}; }
inline void SetCursorShape(CursorShape shape) { text_cursor.shape = shape; }
inline void ThinCursor() { SetCursorShape(kThinCursor); }
inline void WideCursor() { SetCursorShape(kWideCursor); }
inline void HideCursor() { SetCursorShape(kHiddenCursor); }

// Shows the cursor in the shape that the user has chosen, wide or thin.
void ShowCursor();

}  // namespace ui
