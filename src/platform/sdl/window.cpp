#include "platform/sdl/window.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform::sdl {
namespace {

constexpr int kTitleBarHeight = 40;

// The X library's, in its own terms: the argument is the display.
using XIOErrorHandler = int (*)(void*);

XIOErrorHandler x_library_handler = nullptr;
void (*display_lost)() = nullptr;

// The X library's own handler ends the program on the spot. A program that handles its end is given the chance.
int on_broken_connection(void* display) {
    if (handles_its_end()) display_lost();
    return x_library_handler ? x_library_handler(display) : 0;
}

// SDL loads the X library itself, so it is only looked for here.
void watch_the_connection(void (*on_loss)()) {
    void* const x_library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x_library || display_lost) return;
    using Setter = XIOErrorHandler (*)(XIOErrorHandler);
    if (const auto set = reinterpret_cast<Setter>(dlsym(x_library, "XSetIOErrorHandler"))) {
        display_lost = on_loss;
        x_library_handler = set(on_broken_connection);
    }
}

// Without these the Wayland library finds no compositor, and says so on standard error before SDL goes on.
bool wayland_may_answer() {
    const char* const runtime_directory = SDL_getenv("XDG_RUNTIME_DIR");
    return SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("WAYLAND_SOCKET") ||
           (runtime_directory && runtime_directory[0] == '/');
}

// SDL tries them in this order.
void try_all_drivers_but_wayland() {
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name = SDL_GetVideoDriver(i);
        if (name == "wayland") continue;
        if (!drivers.empty()) drivers += ',';
        drivers += name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

bool driver_is(std::string_view name) { return SDL_GetCurrentVideoDriver() == name; }

bool driver_shows_nothing() { return driver_is("offscreen") || driver_is("dummy"); }

Scaler::Columns either(Scaler::Columns a, Scaler::Columns b) {
    if (a.first >= a.end) return b;
    if (b.first >= b.end) return a;
    return {std::min(a.first, b.first), std::max(a.end, b.end)};
}

}  // namespace

Size room_for_contents(Size desktop) { return {desktop.width, desktop.height - kTitleBarHeight}; }

std::optional<Size> connect_to_display(void (*on_loss)()) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && !wayland_may_answer()) try_all_drivers_but_wayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::nullopt;
    if (on_loss && driver_is("x11")) watch_the_connection(on_loss);

    // SDL falls back on a driver that shows nothing, which serves only those who asked for it.
    if (!SDL_getenv("SDL_VIDEODRIVER") && driver_shows_nothing()) return std::nullopt;

    // Wayland and the bare console have no frame buffer but the accelerated one.
    if (driver_is("x11") || driver_is("offscreen")) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return std::nullopt;
    return Size{usable.w, usable.h};
}

Window::Window(Size view, std::string_view title, Size desktop)
    : view_(view), changed_rows_(view.height), shown_(view.width * view.height) {
    const Size size = opening_size(view, desktop);
    window_ = SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, SDL_WINDOW_RESIZABLE);
    if (!window_) throw std::runtime_error(std::string("The window cannot be opened: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, std::min(size.width, view.width / 2), std::min(size.height, view.height / 2));
}

Window::~Window() { SDL_DestroyWindow(window_); }

bool Window::can_wait_for_events() { return driver_is("x11") || driver_is("wayland"); }

bool Window::needs_polling() { return !can_wait_for_events() && !driver_shows_nothing(); }

bool Window::is_behind(const Monitor& monitor) const {
    return (monitor.changed || !scaler_) && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED);
}

void Window::collect(Monitor& monitor) {
    // Only the main program draws, so the pixels themselves stay as they are while it presents them.
    source_ = {&monitor.pixels[monitor.pan.y * monitor.picture.width + monitor.pan.x], monitor.picture.width};
    palette_ = monitor.palette;
    std::copy_n(monitor.changed_rows.begin() + monitor.pan.y, view_.height, changed_rows_.begin());
    monitor.changed_rows.assign(monitor.picture.height, false);
    monitor.changed = false;
}

void Window::present() {
    if (scaler_ && std::find(changed_rows_.begin(), changed_rows_.end(), true) == changed_rows_.end()) return;
    SDL_Surface* const surface = SDL_GetWindowSurface(window_);
    if (!surface) return invalidate();

    if (!scaler_ || surface_size_ != Size{surface->w, surface->h}) {
        lay_out(*surface);
        draw_changed_rows(*surface);
        SDL_UpdateWindowSurface(window_);
    } else {
        const std::vector<SDL_Rect> bands = draw_changed_rows(*surface);
        SDL_UpdateWindowSurfaceRects(window_, bands.data(), static_cast<int>(bands.size()));
    }
}

void Window::lay_out(SDL_Surface& surface) {
    surface_size_ = {surface.w, surface.h};
    const Size scaled = fit(view_, surface_size_);
    area_ = {(surface.w - scaled.width) / 2, (surface.h - scaled.height) / 2, scaled.width, scaled.height};
    scaler_.emplace(view_, scaled);
    changed_rows_.assign(view_.height, true);
    redraw_all_ = true;
    SDL_FillRect(&surface, nullptr, SDL_MapRGB(surface.format, 0, 0, 0));
}

// A row that is marked has often been drawn again as it was, or changed in a few cells only. So it is compared with
// what the window shows, and only the stretch that differs is scaled: that is most of the work.
std::vector<Scaler::Columns> Window::take_changes() {
    const bool everything = redraw_all_ || palette_ != shown_palette_;
    redraw_all_ = false;
    shown_palette_ = palette_;
    std::vector<Scaler::Columns> changes(view_.height);
    for (int row = 0; row < view_.height; ++row) {
        if (!changed_rows_[row]) continue;
        const std::uint8_t* const now = source_.top_left + row * source_.pitch;
        std::uint8_t* const shown = &shown_[row * view_.width];
        if (!everything && std::memcmp(now, shown, view_.width) == 0) continue;
        int first = 0;
        int end = view_.width;
        if (!everything) {
            while (now[first] == shown[first]) ++first;
            while (now[end - 1] == shown[end - 1]) --end;
        }
        std::memcpy(shown + first, now + first, end - first);
        changes[row] = {first, end};
    }
    return changes;
}

std::vector<SDL_Rect> Window::draw_changed_rows(SDL_Surface& surface) {
    const std::vector<Scaler::Columns> changes = take_changes();
    const bool same_format = surface.format->format == SDL_PIXELFORMAT_XRGB8888;
    std::vector<Scaler::Pixel> converted(same_format ? 0 : area_.w);
    std::vector<SDL_Rect> bands;
    scaler_->look_at(source_, palette_);
    Scaler::Columns drawn_above;  // of the row above, in this frame
    for (int y = 0; y < area_.h; ++y) {
        const Scaler::Columns changed =
            either(changes[scaler_->first_source_row(y)], changes[scaler_->last_source_row(y)]);
        if (changed.first >= changed.end) {
            drawn_above = {};
            continue;
        }
        const auto [first, end] = scaler_->scaled_columns(changed);

        const int top = area_.y + y;
        Uint8* const target = static_cast<Uint8*>(surface.pixels) + top * surface.pitch +
                              (area_.x + first) * surface.format->BytesPerPixel;
        // Where the row above shows the same, and was drawn in this frame over all the columns that this one needs, it
        // is copied: so are most rows of a pixel block, and of the cells' blank lines.
        const bool repeats = drawn_above.first <= first && end <= drawn_above.end && scaler_->repeats_row_above(y);
        drawn_above = {first, end};
        if (repeats) {
            std::memcpy(target, target - surface.pitch, (end - first) * surface.format->BytesPerPixel);
        } else if (same_format) {
            scaler_->draw(y, {first, end}, reinterpret_cast<Scaler::Pixel*>(target));
        } else {
            scaler_->draw(y, {first, end}, converted.data());
            SDL_ConvertPixels(end - first, 1, SDL_PIXELFORMAT_XRGB8888, converted.data(),
                              static_cast<int>(converted.size() * sizeof(Scaler::Pixel)), surface.format->format,
                              target, surface.pitch);
        }

        const SDL_Rect line{area_.x + first, top, end - first, 1};
        if (!bands.empty() && bands.back().y + bands.back().h == top) {
            SDL_UnionRect(&bands.back(), &line, &bands.back());
        } else {
            bands.push_back(line);
        }
    }
    return bands;
}

}  // namespace platform::sdl
