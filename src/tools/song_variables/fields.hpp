// The settings that the song variables window edits: where each stands in the window, and what changing it does. Every
// change goes straight into the song.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "base/bit_field.hpp"
#include "engine/song.hpp"
#include "tools/song_variables/focus.hpp"
#include "ui/geometry.hpp"

namespace tools::song_variables {

// Places are offsets from the window's corner.

struct NameField {
    Position position;
    ui::Point at;
    engine::Name& name;

    // Drops the filling at the end of the text.
    void store(std::string_view text) const;
};

struct NumberField {
    Position position;
    ui::Point at;
    int width;   // as it is shown
    int digits;  // that can be typed
    int radix;
    int (*value)();
    int (*max)();
    void (*store)(int value);

    bool accepts(int number) const { return number >= 1 && number <= max(); }
    std::string text() const;
};

// A check box, or with `choice` one of the two radio buttons of a flag.
struct FlagControl {
    Position position;
    ui::Point at;
    bool& flag;
    std::optional<bool> choice = {};

    bool is_set() const { return flag == choice.value_or(true); }
};

std::span<const NameField> name_fields();
std::span<const NumberField> number_fields();
std::span<const FlagControl> flag_controls();

// The one at a position, or null.
template <class Control>
const Control* find_control(std::span<const Control> controls, int position) {
    for (const Control& control : controls) {
        if (control.position == position) return &control;
    }
    return nullptr;
}

// The bit of a track's lock settings that each column of the lock grid stands for.
inline constexpr base::BitField kLockBits[kLockColumns] = {engine::track_lock::kSlideModulator,
                                                           engine::track_lock::kSlideCarrier,
                                                           engine::track_lock::kVolume, engine::track_lock::kPeak};

// The pair is to be as loud or soft as one voice, by the setting of either of its tracks.
bool has_4op_volume(int pair);

// What Space does to a box, a button or a cell of the grids.
void press(const Focus& focus);

// Brings the song's macro speed-up down to what its tempo allows, and says whether that was needed.
bool limit_macro_speedup();

}  // namespace tools::song_variables
