/*
 * Builds display strings from the engine's current state or from an argument, and leaves the
 * drawing to the caller. Nothing here changes any state.
 */
#include "workspace/texts.hpp"

#include <algorithm>
#include <array>

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "engine/clock.hpp"
#include "engine/instrument.hpp"
#include "engine/sequencer.hpp"
#include "ui/glyphs.hpp"

namespace workspace {

using namespace ui::glyph;

std::string song_time_text() {
    // The tenths are capped at 9 so that they stay one digit and the text keeps its width.
    return base::byte2dec(engine::song_seconds / 60) + ':' + base::byte2dec(engine::song_seconds % 60) + '.' +
           base::Num2Str(std::min(engine::song_centiseconds / 10, 9));
}

std::string tempo_unit() {
    // Both the tempo of 18 and the setting are needed; otherwise the hertz sign stands alone.
    const bool fixed_up = engine::tempo == 18 && base::config.fix_18hz;
    return fixed_up ? std::string{kPointTwo, kHertz} : std::string{kHertz};
}

std::string drum_initials(int voice) {
    constexpr std::array kInitials{"", "BD", "SD", "TT", "TC", "HH"};
    return voice <= engine::kHiHat ? kInitials[voice] : "";
}

std::string voice_name(int voice) {
    if (voice == engine::kMelodic) return "MELODiC";
    return voice <= engine::kHiHat ? "PERC:" + drum_initials(voice) : "";
}

std::string panning_slider(int panning) {
    constexpr int kKnobWidth = 3;
    // Indexed by the panning value. Value 0 puts the three-cell knob on cells 2 to 4 of the seven,
    // value 1 on 0 to 2, and value 2 on 4 to 6.
    constexpr std::array kKnobStart{2, 0, 4};  // centre, left, right
    std::string text = base::repeat(kDot, kPanningSliderWidth);
    if (panning > engine::kPanRight) return text;
    return text.replace(kKnobStart[panning], kKnobWidth, kKnobWidth, kBullet);
}

std::string key_hint(std::string_view key, std::string_view action) {
    return ' ' + std::string(key) + ' ' + kHorizontal + kTriangleRight + ' ' + std::string(action) + ' ';
}

std::string showable(std::string_view text) { return base::FilterStr(text, base::display_charset, '_'); }

}  // namespace workspace
