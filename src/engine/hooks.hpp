// The engine's calls to the screen, the keyboard and the editors. The tracker's start-up fills them in; until then,
// and in the player, they do nothing.
#pragma once

namespace engine {

inline constexpr int kFadeSteps = 32;

struct Hooks {
    // Keyboard
    bool (*escape_held)() = [] { return false; };
    void (*keyboard_reset_buffer)() = [] {};  // also at interrupt time

    // Screen
    void (*draw_screen)() = [] {};
    // Called with kFadeSteps, when the palette is still whole, and then with each lower step down to black at 0.
    void (*dim_palette)(int step) = [](int) {};
    // At interrupt time, at most 500 times a second: pans by the keys that are held with Ctrl+Tab.
    void (*pan_screen)() = [] {};

    // The idle refresh calls these in this order.
    void (*decay_bars_refresh)() = [] {};
    void (*synchronize_screen)() = [] {};  // is to do nothing outside the main loop
    void (*status_refresh)() = [] {};
    void (*status_line_refresh)() = [] {};
    void (*trace_update_proc)() = [] {};

    // A seek calls these in this order.
    void (*draw_track_markers)() = [] {};
    void (*show_seek_start)() = [] {};  // blanks the song time and shows the screen; left out with `play_nosync`
    void (*update_status)() = [] {};    // shows `playing_order` and its pattern as the seek passes them
    void (*show_seek_end)(int target_line) = [](int) {};

    // The song was cleared or replaced: the editor resets its marked block.
    void (*song_cleared)() = [] {};
};

inline Hooks hooks;

}  // namespace engine
