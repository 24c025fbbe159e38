#include "browsers/bank_columns.hpp"

#include <array>
#include <cstdlib>

#include "base/strings.hpp"
#include "engine/instrument_pairs.hpp"
#include "formats/names.hpp"
#include "ui/glyphs.hpp"
#include "ui/markup.hpp"

namespace browsers {
namespace {

using namespace engine;
namespace glyph = ui::glyph;

struct RegisterColumn {
    const char* title;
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

std::string panning_title() { return glyph::kPanLeft + std::string("  c  ") + glyph::kPanRight; }

std::string panning_column(const tZENKOVRA_INS& instrument) {
    constexpr int kKnobWidth = 3;
    constexpr std::array kKnobStart{2, 0, 4};  // centre, left, right
    std::string text = base::repeat(glyph::kDot, kPanningColumnWidth);
    if (instrument.panning > kPanRight) return text;
    return text.replace(kKnobStart[instrument.panning], kKnobWidth, kKnobWidth, glyph::kBullet);
}

std::string fine_tune_column(const tZENKOVRA_INS& instrument) {
    const int value = instrument.fine_tune;
    const std::string text = value == 0 ? "" : (value > 0 ? '+' : '-') + base::Num2Str(std::abs(value), 16);
    return base::PadStrRight(text, kFineTuneColumnWidth);
}

std::string voice_column(const tZENKOVRA_INS& instrument) {
    if (instrument.perc_voice == kMelodic) return "MELODiC";
    const std::string drum = drum_initials(instrument);
    return drum.empty() ? base::repeat(' ', kVoiceColumnWidth) : "PERC:" + drum;
}

std::string drum_initials(const tZENKOVRA_INS& instrument) {
    constexpr std::array kInitials{"", "BD", "SD", "TT", "TC", "HH"};
    return instrument.perc_voice <= kHiHat ? kInitials[instrument.perc_voice] : "";
}

std::string shown_name(std::string_view name) {
    return ui::without_markup(base::FilterStr(name, base::display_charset, '_'));
}

std::string name_column(const tFIXED_SONGDATA& bank, int entry) {
    const std::string description =
        instrument_description(bank, entry).substr(0, formats::kInstrumentDescriptionLength);
    const std::string shown = shown_name(description);
    return '~' + instrument_name_prefix(entry) + '~' +
           base::PadStrRight(shown, kNameColumnWidth - kInstrumentPrefixLength);
}

void draw_pair_markers(const ui::ListMenu& list, const tFIXED_SONGDATA& bank, const ui::MenuColors& colors) {
    for (int entry = list.curr_page(); entry <= list.last_visible(); ++entry) {
        const auto pair = get_4op_pair_of(bank, entry);
        if (!pair) continue;
        const char marker = entry == pair->first ? kPairFirstMarker : kPairSecondMarker;
        ui::ShowStr(list.box().x1 + 1, list.row_of(entry), {&marker, 1},
                    entry == list.curr_pos() ? colors.text2_attr : colors.text_attr);
    }
}

}  // namespace browsers
