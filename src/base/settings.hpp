// The variables of the configuration. They are listed once, with their keys, ranges and defaults, in settings.inc
// and colors.inc: here those tables become records, and in the configuration reader they become its keys.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace base {

struct tRGB {
    std::uint8_t r, g, b;

    friend bool operator==(const tRGB&, const tRGB&) = default;
};

struct Config {
#define NUMBER(variable, radix, min, max, initial) int variable = initial;
#define SCALED(variable, min, max, initial, scale) double variable = (initial) * (scale);
#define SWITCH(key, variable, initial) bool variable = initial;
#define CUSTOM(variable, radix, min, max) std::optional<int> variable;
#define FOLDER(variable) std::string variable;
#define PALETTE(...)
#include "base/settings.inc"

    std::array<tRGB, 16> palette{{
#define NUMBER(...)
#define SCALED(...)
#define SWITCH(...)
#define CUSTOM(...)
#define FOLDER(...)
#define PALETTE(key, red, green, blue) {red, green, blue},
#include "base/settings.inc"
    }};
};

constexpr int foreground(int palette_index) { return palette_index; }
constexpr int background(int palette_index) { return palette_index << 4; }

// Each colour is stored in its place in a text attribute, so an attribute is a background plus a foreground.
struct Colors {
#define COLOR(key, variable, layer, initial) int variable = layer(initial);
#include "base/colors.inc"
};

inline Config config;
inline Colors colors;

}  // namespace base
