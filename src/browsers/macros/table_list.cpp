/*
 * Builds the lines of the table list as text in fixed columns. column_titles sets the widths, and
 * rule derives each horizontal line from it by replacing characters one for one, so that the
 * joints fall on the borders. table_list_row does not read the titles and has to match their
 * widths by itself.
 */
#include "browsers/macros/table_list.hpp"

#include <initializer_list>

#include "base/bytes.hpp"
#include "base/strings.hpp"
#include "ui/glyphs.hpp"

namespace browsers {
namespace {

using namespace ui::glyph;

std::string column_titles() {
    const std::string loop = std::string("L.BEG") + kVertical + "L.LEN" + kVertical + "K.OFF ";
    const std::string start = kDoubleVertical + std::string("LEN. ") + kVertical + "SPEED" + kVertical;
    return " NO." + start + loop + start + "DELAY" + kVertical + loop;
}

// A line across the list, with these joints where it meets the columns' single and double borders.
std::string rule(char line, char single_joint, char double_joint) {
    std::string text = column_titles();
    // Everything that is not a border, letters and blanks alike, becomes the line.
    for (char& c : text) c = c == kVertical ? single_joint : c == kDoubleVertical ? double_joint : line;
    return text;
}

// Dots at half height tell an empty table from one that has rows but a zero in its header.
template <class Table>
std::string header_columns(const Table& table, std::initializer_list<int> values) {
    const std::string zero(2, base::is_data_empty(table) ? kDot : kLowDot);
    std::string text;
    for (const int value : values) {
        // Five cells lie between two borders: a blank, two digits and two blanks, so 12 shows as "
        // 0C  ".
        text += text.empty() ? std::string{kDoubleVertical} : std::string{' ', ' ', kVertical};
        text += ' ' + (value == 0 ? zero : base::byte2hex(value));
    }
    return text;
}

}  // namespace

std::vector<std::string> table_list_header() {
    const std::string indent = "    ";
    // The first 5 characters go: the indent's 4 and the double border, which the tee below
    // replaces.
    const std::string under_names = rule(kHorizontal, kTeeDown, kCrossDoubleVertical).substr(indent.size() + 1);
    return {
        rule(kHorizontal, kHorizontal, kSingleTeeDoubleDown),
        indent + kDoubleVertical + "     ~ARPEGGiO MACRO TABLE~     " + kDoubleVertical +
            "        ~ViBRATO MACRO TABLE~",
        indent + kDoubleTeeSingleRight + under_names,
        column_titles(),
        rule(kDoubleHorizontal, kCrossDoubleHorizontal, kDoubleCross),
    };
}

std::string table_list_row(int slot, const engine::tMACRO_TABLE& tables) {
    const auto& [arp, vib] = tables;
    // The arpeggio's K.OFF title is six cells wide; the three blanks fill that width after its
    // last value.
    return " ~" + base::byte2hex(slot) + "~ " +
           header_columns(arp, {arp.length, arp.speed, arp.loop_begin, arp.loop_length, arp.keyoff_pos}) + "   " +
           header_columns(vib, {vib.length, vib.speed, vib.delay, vib.loop_begin, vib.loop_length, vib.keyoff_pos});
}

std::string table_list_foot() { return rule(kDoubleHorizontal, kDoubleTeeSingleUp, kDoubleTeeUp); }

}  // namespace browsers
