// Windows: framed boxes that lie over the main screen for a while.
//
//     const Window window;
//     const auto [x, y] = centered_frame(40, 10, " TiTLE ", border_attr, title_attr);
//     ... draw, and read keys ...
#pragma once

#include <functional>
#include <string_view>

#include "ui/cursor.hpp"
#include "ui/glyphs.hpp"
#include "ui/screen.hpp"

namespace ui {

// Draws the live views of the main screen with the writers that skip windows. Filled at start-up.
inline std::function<void()> redraw_proc;

// The lifetime of a window. It saves the screen and hides the cursor; at its end it puts both back and has the live
// views catch up. Whatever frame is drawn in between is spared by the writers that skip windows. Windows may nest.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Takes all that the window has drawn off the screen, so that it can be drawn afresh or make way for another.
    void move2screen() const;

    // Keeps the live views off an area that has no frame, such as an input field among them.
    void claim(const Rect& area) const;

private:
    tSCREEN_MEM screen_backup_;
    Cursor saved_cursor_;
};

bool is_window_open();

struct Border {
    char top_left, top, top_right, left, right, bottom_left, bottom, bottom_right;
};

inline constexpr Border kDoubleBorder{glyph::kDoubleTopLeft,    glyph::kDoubleHorizontal, glyph::kDoubleTopRight,
                                      glyph::kDoubleVertical,   glyph::kDoubleVertical,   glyph::kDoubleBottomLeft,
                                      glyph::kDoubleHorizontal, glyph::kDoubleBottomRight};
inline constexpr Border kSingleBorder{glyph::kTopLeft,  glyph::kHorizontal, glyph::kTopRight,   glyph::kVertical,
                                      glyph::kVertical, glyph::kBottomLeft, glyph::kHorizontal, glyph::kBottomRight};

struct tFRAME_SETTING {
    bool shadow_enabled = true;
};

inline constexpr int kShadowWidth = 2;

// For the boxes of the main screen, and those inside a window.
inline constexpr tFRAME_SETTING kNoShadow{.shadow_enabled = false};

// Draws a box, clears its inside and centres the title, which is plain text, on its top line.
void Frame(int x1, int y1, int x2, int y2, Attr attr, std::string_view title, Attr title_attr,
           const Border& border = kDoubleBorder, tFRAME_SETTING setting = {});

// Draws a frame in the middle of the screen and returns its top left corner. The opposite corner lies `width` columns
// and `height` rows from there.
Point centered_frame(int width, int height, std::string_view title, Attr attr, Attr title_attr,
                     const Border& border = kDoubleBorder);

// The same in the colours of the dialogs.
Point centered_frame(int width, int height, std::string_view title);

}  // namespace ui
