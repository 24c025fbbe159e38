/*
 * Formats an instrument's registers as columns of hexadecimal bytes, and cleans names for display.
 * Titles and values both come from kRegisterColumns, so a change to that table moves the two
 * together.
 */
#include "browsers/bank_columns.hpp"

#include "base/strings.hpp"
#include "ui/glyphs.hpp"
#include "ui/markup.hpp"
#include "workspace/texts.hpp"

namespace browsers {
namespace {

using namespace engine;
namespace glyph = ui::glyph;

struct RegisterColumn {
    const char* title;
    // Pointers to members let one loop read both operators from whichever instrument it is given.
    std::uint8_t tFM_INST_DATA::*carrier;
    std::uint8_t tFM_INST_DATA::*modulator;
};

constexpr RegisterColumn kRegisterColumns[] = {
    {"20", &tFM_INST_DATA::car_flags_mult, &tFM_INST_DATA::mod_flags_mult},
    {"40", &tFM_INST_DATA::car_ksl_level, &tFM_INST_DATA::mod_ksl_level},
    {"60", &tFM_INST_DATA::car_attack_decay, &tFM_INST_DATA::mod_attack_decay},
    {"80", &tFM_INST_DATA::car_sustain_release, &tFM_INST_DATA::mod_sustain_release},
    {"E0", &tFM_INST_DATA::car_waveform, &tFM_INST_DATA::mod_waveform},
};

}  // namespace

std::string register_titles() {
    std::string text;
    for (const RegisterColumn& column : kRegisterColumns) {
        // Two corners around two digits take four cells, as do the two bytes that register_columns
        // puts below. Five groups with their gaps, and C0 at the end, make 27.
        text += glyph::kTopLeft + std::string(column.title) + glyph::kTopRight + ' ';
    }
    return text + "C0";
}

std::string register_columns(const tFM_INST_DATA& fm_data) {
    std::string text;
    for (const RegisterColumn& column : kRegisterColumns) {
        text += base::byte2hex(fm_data.*column.carrier) + base::byte2hex(fm_data.*column.modulator) + ' ';
    }
    return text + base::byte2hex(fm_data.feedback_connection);
}

std::string shown_name(std::string_view name) { return ui::without_markup(workspace::showable(name)); }

}  // namespace browsers
