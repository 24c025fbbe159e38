/*
 * Turns song data into short marked-up texts for the window borders. Most labels go through
 * bracketed, which adds the leading blank and the brackets, so callers can join them directly; a
 * label with nothing to say is empty and leaves no stray brackets.
 */
#include "editors/instruments/labels.hpp"

#include "base/strings.hpp"
#include "engine/current_song.hpp"
#include "ui/glyphs.hpp"
#include "workspace/macros/row_text.hpp"
#include "workspace/texts.hpp"

namespace editors {

using namespace engine;
namespace glyph = ui::glyph;

std::string connection_name(const tZENKOVRA_INS& instrument) {
    return fm::kConnection.get(instrument.fm_data.feedback_connection) != 0 ? "AM" : "FM";
}

std::string operator_count_symbol(int operators) {
    // Builds the string from two characters, one per cell; any count other than 1 or 2 gets the
    // sign for four.
    return {operators == 1 ? glyph::kSmallOne : operators == 2 ? glyph::kSmallTwo : glyph::kSmallFour, glyph::kOp};
}

std::string bracketed(std::string_view text) { return " [" + std::string(text) + "]"; }

std::string voice_label(int instrument) {
    const int voice = songdata.instruments[instrument].perc_voice;
    // Voices beyond kHiHat are shown as melodic.
    return bracketed('~' + workspace::voice_name(voice <= kHiHat ? voice : kMelodic) + '~');
}

std::string pair_label(InstrumentPair pair, int instrument) {
    // Puts the half being edited between "~" and the other between "`", which ShowC3Str shows
    // dimmed.
    const auto marked = [instrument](int half, const std::string& text) {
        const char mark = half == instrument ? '~' : '`';
        return mark + text + mark;
    };
    const auto number = [&](char symbol, int half) { return marked(half, symbol + base::byte2hex(half)); };
    const auto connection = [&](int half) { return marked(half, connection_name(songdata.instruments[half])); };
    return bracketed(number(glyph::kPairFirst, pair.first) + "`,`" + number(glyph::kPairSecond, pair.second) + " " +
                     connection(pair.first) + "`/`" + connection(pair.second));
}

std::string macro_marks(int instrument) {
    const std::string kinds = workspace::macro_kinds_str(songdata.fmreg_tables[instrument]);
    return kinds.empty() ? "" : bracketed("~" + kinds + "~");
}

std::string enabled_operators_label(const workspace::OperatorSwitches& enabled, int operators) {
    if (operators == 1) return "";
    std::string digits;
    // With four operators and the second off, the result is 1, a dot, 3 and 4.
    for (int n = 1; n <= operators; ++n) digits += enabled[n] ? static_cast<char>('0' + n) : glyph::kDot;
    return bracketed("~" + digits + "~");
}

std::string macro_speed_label() {
    // A tempo of 50 with a speedup of 4 gives 200.
    return bracketed("~SPEED:" + base::Num2Str(songdata.macro_speedup * songdata.tempo) + glyph::kHertz + "~");
}

}  // namespace editors
