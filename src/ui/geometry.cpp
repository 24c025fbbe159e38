#include "ui/geometry.hpp"

#include "base/settings.hpp"
#include "base/trace.hpp"
#include "ui/screen.hpp"
#include "ui/video_modes.hpp"

namespace ui {

using base::config;

namespace {

// Where the cursor can stand in a track: on whole fields, or on each character that can be typed over.
constexpr int kFieldsPerTrack = 4;
constexpr int kDigitsPerTrack = 10;

// Values of `comp_text_mode`
constexpr int kFirstGraphicsMode = 2;
constexpr int kWideGraphicsMode = 4;

}  // namespace

void TxtScrIO_Init() {
    base::trace("TXTSCRIO:TxtScrIO_Init");
    geometry = configured_video_mode().geometry;
    main_screen = {};
}

Rect centered_box(int width, int height) {
    const Point corner{(geometry.hard_maxcol - width) / 2, half_up(geometry.hard_maxln - height)};
    return {corner.x, corner.y, corner.x + width, corner.y + height};
}

int pattern_hpos_max() {
    return geometry.pattern_tracks_visible * (config.command_typing == 0 ? kFieldsPerTrack : kDigitsPerTrack);
}

bool is_default_screen_mode() {
    return config.screen_mode == 0 ||
           (config.screen_mode == kCompatibilityMode && config.comp_text_mode < kWideGraphicsMode);
}

bool is_VESA_emulated_mode() {
    return config.screen_mode == kCompatibilityMode && config.comp_text_mode >= kFirstGraphicsMode;
}

bool is_mouse_screen_mode() { return is_default_screen_mode(); }

}  // namespace ui
