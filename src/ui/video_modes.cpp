#include "ui/video_modes.hpp"

#include <algorithm>
#include <array>

#include "base/settings.hpp"
#include "ui/font.hpp"

namespace ui {
namespace {

using base::config;

// clang-format off
//                                                   order    pattern  instr. editor  control  order  centring
//                            columns  rows  tracks  columns  rows     x and y shift  shift    shift  area      row
constexpr Geometry k90x40  {  90,      40,   5,      9,       18,      0,   0,        0,       0,     90,  30,  90,  0};
constexpr Geometry k90x46  {  90,      46,   5,      9,       24,      0,   4,        0,       0,     90,  36,  90,  0};
constexpr Geometry k90x38  {  90,      38,   5,      9,       16,      0,   4,        12,      0,     90,  38,  100, 5};
constexpr Geometry k120x46 {  120,     46,   7,      13,      24,      15,  7,        12,      1,     120, 46,  120, 0};
constexpr Geometry k120x48 {  120,     48,   7,      13,      26,      15,  7,        12,      1,     120, 48,  128, 4};
constexpr Geometry k120x50 {  120,     50,   7,      13,      28,      15,  6,        12,      1,     120, 40,  120, 0};
constexpr Geometry k180x60 {  180,     60,   11,     22,      38,      45,  12,       12,      0,     180, 50,  180, 0};

constexpr std::array<VideoMode, 6> kScreenModes{{
    {k90x40,  90,  30},
    {k120x50, 100, 38},
    {k180x60, 128, 48},
    {},  // kCompatibilityMode, which has the table below
    {k90x38,  100, 38},
    {k120x48, 128, 48},
}};

constexpr std::array<VideoMode, 5> kCompatibilityModes{{
    {k90x40,  80,  30},
    {k90x40,  80,  25},
    {k90x40,  90,  30, {40, 60}},  // 800 x 600
    {k90x46,  90,  36, {40, 12}},  // 800 x 600
    {k120x46, 120, 46, {32, 16}},  // 1024 x 768
}};
// clang-format on

// Only the size of a custom mode matters to a window, but the mode counts only if all its registers were given.
bool custom_mode_usable() {
    if (!config.custom_svga_mode || (config.screen_mode != 1 && config.screen_mode != 2)) return false;
    bool complete = true;
#define NUMBER(...)
#define SCALED(...)
#define SWITCH(...)
#define CUSTOM(variable, radix, min, max) complete = complete && config.variable.has_value();
#define FOLDER(...)
#define PALETTE(...)
#include "base/settings.inc"
    return complete;
}

bool fits_on_desktop(const Geometry& layout) {
    const platform::Size desktop = platform::desktop_size();
    return layout.max_columns * kGlyphWidth <= desktop.width && layout.scr_rows * kGlyphHeight <= desktop.height;
}

}  // namespace

VideoMode configured_video_mode() {
    if (config.screen_mode == kCompatibilityMode) return kCompatibilityModes.at(config.comp_text_mode);

    VideoMode mode = kScreenModes.at(config.screen_mode);
    if (custom_mode_usable()) {
        mode.work_maxcol = *config.svga_txt_columns;
        mode.work_maxln = *config.svga_txt_rows;
    } else if (fits_on_desktop(mode.geometry)) {
        mode.work_maxcol = mode.geometry.max_columns;
        mode.work_maxln = mode.geometry.scr_rows;
    }
    return mode;
}

}  // namespace ui
