// The size of the text screen in the configured screen mode, and the numbers by which the windows are laid out on it.
#pragma once

namespace ui {

// A cell of the screen. Columns and rows count from 1.
struct Point {
    int x = 1;
    int y = 1;

    bool operator==(const Point&) const = default;
};

// A box by its corner cells, both included.
struct Rect {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    bool operator==(const Rect&) const = default;
};

// The margin that centres something when `spare` cells are left over; an odd cell goes in front.
constexpr int half_up(int spare) { return spare / 2 + spare % 2; }

// The defaults are those of screen mode 0.
struct Geometry {
    // The layout: the area that the program draws on.
    int scr_columns = 90;
    int scr_rows = 40;

    int pattern_tracks_visible = 5;
    int order_columns = 9;
    int pattern_rows_visible = 18;
    int instr_editor_xshift = 0;
    int instr_editor_yshift = 0;
    int instr_control_xshift = 0;
    int order_xshift = 0;

    // The area in which windows are centred. Most modes leave out the analyser's rows at the bottom.
    int hard_maxcol = 90;
    int hard_maxln = 30;

    // The length of a row of the screen, which exceeds the layout's in the modes that centre it on a wider display.
    int max_columns = 90;
    int screen_x_offset = 0;
};

inline Geometry geometry;

// Takes the geometry of the configured screen mode and clears the screen.
void TxtScrIO_Init();

// The box in the middle of the screen whose opposite corners lie so many columns and rows apart.
Rect centered_box(int width, int height);

// The number of cursor positions across the visible tracks, which follows the way that commands are typed.
int pattern_hpos_max();

// The 90-column modes in which the large windows take their compact form.
bool is_default_screen_mode();
// The modes whose text is drawn into a graphics mode.
bool is_VESA_emulated_mode();
// The modes that expect a mouse for panning.
bool is_mouse_screen_mode();

}  // namespace ui
