// The window that shows the display. It is drawn in software, and only what changed: for a text screen that is less
// work than waking a graphics driver, and it starts at once.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/host.hpp"
#include "platform/sdl/scaler.hpp"

namespace platform::sdl {

// Starts SDL's video. Returns the desktop's usable area, or nothing without a display. Where the display is lost
// later, and the program handles its end, `on_loss` is called inside SDL, on the thread that found out; it does not
// return.
std::optional<Size> connect_to_display(void (*on_loss)() = nullptr);

// What of it is left for a window's contents, below its title bar.
Size room_for_contents(Size desktop);

class Window {
public:
    // At the size that opening_size() gives. Throws std::runtime_error if the window cannot be had.
    Window(Size view, std::string_view title, Size desktop);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // With the processor held: whether there is anything new to show, and anyone to see it.
    bool is_behind(const Monitor& monitor) const;

    // With the processor held: takes over the monitor's changes.
    void collect(Monitor& monitor);

    // With the processor released: sends them to the window.
    void present();

    // The window was resized, uncovered or restored.
    void invalidate() { scaler_.reset(); }

    // Whether the window system can wake a sleeper. Where it cannot, SDL would poll a thousand times a second.
    static bool can_wait_for_events();

    // Whether there are keys that cannot wake a sleeper, as on the bare console.
    static bool needs_polling();

private:
    void lay_out(SDL_Surface& surface);
    std::vector<Scaler::Columns> take_changes();
    std::vector<SDL_Rect> draw_changed_rows(SDL_Surface& surface);

    SDL_Window* window_;
    Size view_;
    Size surface_size_;
    SDL_Rect area_{};
    std::optional<Scaler> scaler_;

    Scaler::Source source_;
    Palette palette_;
    std::vector<bool> changed_rows_;  // of the view

    // What the window shows, as the view's pixels.
    std::vector<std::uint8_t> shown_;
    Palette shown_palette_;
    bool redraw_all_ = true;
};

}  // namespace platform::sdl
