/*
 * Builds the table of one of our own banks and works out where a chosen pair goes. Titles and
 * entries both pass through Line::text with the same BankColumns, which keeps them aligned. Line n
 * of the table is entry n of the bank, and draw_pair_markers and chosen_pair rely on that when
 * they take a list position as an entry number.
 */
#include "browsers/bank_table.hpp"

#include <algorithm>
#include <cstdlib>

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "browsers/bank_columns.hpp"
#include "engine/current_song.hpp"
#include "formats/names.hpp"
#include "ui/glyphs.hpp"
#include "ui/keyboard.hpp"
#include "ui/markup.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/macros/row_text.hpp"
#include "workspace/texts.hpp"

namespace browsers {
namespace {

using namespace engine;
namespace glyph = ui::glyph;

constexpr int kWideScreenMode = 1, kWidestScreenMode = 2;

// In cells, each with the gap behind it.
constexpr int kNameWidth = 44, kRegistersWidth = 30, kPanningWidth = 10, kFineTuneWidth = 9, kVoiceWidth = 10;

// Of titles or of values.
struct Line {
    std::string name, registers, panning, fine_tune, voice, macros;

    // Each cell is padded by its width on the screen, since names contain markup. Content that is
    // too wide gets no padding and is not cut, so it pushes the later columns to the right. The
    // voice is padded only if the macros follow it.
    std::string text(BankColumns columns) const {
        const auto cell = [](const std::string& content, int width) {
            return content + base::repeat(' ', width - ui::CStrLen(content));
        };
        std::string text = cell(name, kNameWidth);
        if (columns.registers) text += cell(registers, kRegistersWidth);
        if (columns.panning_and_tune) text += cell(panning, kPanningWidth) + cell(fine_tune, kFineTuneWidth);
        return text + (columns.macros ? cell(voice, kVoiceWidth) + macros : voice);
    }
};

std::string name_column(const tFIXED_SONGDATA& bank, int entry) {
    // The tildes colour the prefix. shown_name removes markup from the description, so a tilde in
    // a name can't upset the colours behind it.
    return '~' + instrument_name_prefix(entry) + '~' +
           shown_name(instrument_description(bank, entry).substr(0, formats::kInstrumentDescriptionLength));
}

// A sign and upper-case hexadecimal digits: 26 gives "+1A" and -26 gives "-1A". Zero leaves the
// cell blank.
std::string fine_tune_column(const tZENKOVRA_INS& instrument) {
    const int value = instrument.fine_tune;
    return value == 0 ? "" : (value > 0 ? '+' : '-') + base::Num2Str(std::abs(value), 16);
}

}  // namespace

// The widest mode counts too, so room for all columns implies room for the registers.
bool has_room_for_registers() { return base::config.screen_mode == kWideScreenMode || has_room_for_all_columns(); }

bool has_room_for_all_columns() { return base::config.screen_mode == kWidestScreenMode; }

std::vector<std::string> bank_titles(BankColumns columns) {
    const std::string panning_scale = glyph::kPanLeft + std::string("  c  ") + glyph::kPanRight;
    const Line upper{.name = " iNSTRUMENT", .panning = "PANNiNG", .voice = "iNSTRUMENT"};
    const Line lower{" NAME    DESCRiPTiON", register_titles(), panning_scale, "F.TUNE", "VOiCE", "MACROS"};
    return {upper.text(columns), lower.text(columns)};
}

std::vector<std::string> bank_lines(const tFIXED_SONGDATA& bank, int count, BankColumns columns) {
    std::vector<std::string> lines;
    // Entries count from 1, and the number is used directly as the index, so count must not exceed
    // the bank's last instrument.
    for (int entry = 1; entry <= count; ++entry) {
        const tZENKOVRA_INS& instrument = bank.instruments[entry];
        const Line line{.name = name_column(bank, entry),
                        .registers = register_columns(instrument.fm_data),
                        .panning = workspace::panning_slider(instrument.panning),
                        .fine_tune = fine_tune_column(instrument),
                        .voice = workspace::voice_name(instrument.perc_voice),
                        .macros = workspace::macro_kinds_str(bank.fmreg_tables[entry])};
        lines.push_back(line.text(columns));
    }
    return lines;
}

void draw_pair_markers(const ui::ListMenu& list, const tFIXED_SONGDATA& bank, const ui::MenuColors& colors) {
    // Only the rows in view are visited. Either half of a pair finds the same pair, so a pair cut
    // by the edge of the window still gets the marker of its visible half.
    for (int entry = list.curr_page(); entry <= list.last_visible(); ++entry) {
        const auto pair = get_4op_pair_of(bank, entry);
        if (!pair) continue;
        const char marker = entry == pair->first ? kPairFirstMarker : kPairSecondMarker;
        ui::ShowStr(list.box().x1 + 1, list.row_of(entry), {&marker, 1},
                    entry == list.curr_pos() ? colors.text2_attr : colors.text_attr);
    }
}

std::optional<PairChoice> chosen_pair(const tFIXED_SONGDATA& bank, int entry) {
    using workspace::current_instrument;
    const auto from = get_4op_pair_of(bank, entry);
    if (!from) return std::nullopt;
    if (!ui::shift_pressed()) {
        // Moves the target back by the chosen half's place in its pair. For the pair 4 and 5 with
        // entry 5 chosen and instrument 10 current, 10 - (5 - 4) = 9, so the pair goes to 9 and
        // 10. With instrument 1 current the result 0 is raised to 1, and the upper limit leaves
        // room for the second half.
        return PairChoice{*from, std::clamp(current_instrument - (entry - from->first), 1, kInstruments - 1)};
    }
    // With Shift the target is the song's pair around the current instrument, whichever half that
    // is. Without such a pair the entry goes over alone.
    const auto to = get_4op_pair_of(songdata, current_instrument);
    if (!to) return std::nullopt;
    return PairChoice{*from, to->first};
}

}  // namespace browsers
