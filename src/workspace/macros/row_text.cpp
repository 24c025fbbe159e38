/*
 * Builds the text of macro rows from their stored values. An FM-register row is laid out in full
 * from the `fm_fields` table and only then cut to the scrolled view; the ruler goes through the
 * same cut, so its characters line up with the row's. The arpeggio and vibrato cells are formatted
 * directly from one number.
 */
#include "workspace/macros/row_text.hpp"

#include <cstdlib>

#include "base/strings.hpp"
#include "ui/glyphs.hpp"
#include "workspace/macros/fm_columns.hpp"
#include "workspace/note_names.hpp"

namespace workspace {
namespace {

using namespace engine;
namespace glyph = ui::glyph;

constexpr int kValueWidth = 3;

// Field positions count from 1 and string indexes from 0, hence the `- 1`. The characters between
// fields stay blank.
std::string _fmreg_str(const tREGISTER_TABLE_DEF& row) {
    std::string text(kFmRowWidth, ' ');
    for (const FmField& field : fm_fields()) text.replace(field.position - 1, field.columns, field.text(row));
    return text;
}

}  // namespace

// A ruler drawn with blanks serves as a mask: whatever is not blank in it lies over a disabled
// character. The "`" marks go in after the cut because they take up no column; added earlier, they
// would shift the text and upset `width`.
std::string visible_fmreg_str(const tREGISTER_TABLE_DEF& row, const tDIS_FMREG_COL& disabled, int hpos, int width) {
    const std::string visible = base::substring(_fmreg_str(row), hpos, width);
    const std::string ruler = _str1(' ', disabled, hpos, width);
    std::string marked;
    for (int i = 0; i < base::length(visible); ++i) {
        marked += ruler[i] == ' ' ? std::string{visible[i]} : std::string{'`', visible[i], '`'};
    }
    return marked;
}

std::string _str1(char line, const tDIS_FMREG_COL& disabled, int hpos, int width) {
    std::string ruler(kFmRowWidth, line);
    for (const FmField& field : fm_fields()) {
        if (field.is_disabled(disabled)) {
            ruler.replace(field.position - 1, field.columns, field.columns, glyph::kSquare);
        }
    }
    return base::substring(ruler, hpos, width);
}

char trigger_glyph(const tREGISTER_TABLE_DEF& row) {
    switch (trigger_of(row)) {
    case Trigger::zero_frequency: return glyph::kTimes;
    case Trigger::envelope_restart: return glyph::kBullet;
    case Trigger::note_retrigger: return glyph::kNote;
    default: return glyph::kDot;
    }
}

// 0 gives dots, 7 starts with "+7" and is padded to three characters, and values from
// `kArpeggioFixedNote` on are shown as the name of a note.
std::string arpeggio_str(int value) {
    if (value == 0) return base::repeat(glyph::kDot, kValueWidth);
    if (value >= kArpeggioFixedNote) return note_names(value - kArpeggioFixedNote);
    // Only a file can hold an interval of three digits, which leaves no room for the sign.
    const std::string digits = base::Num2Str(value);
    return base::length(digits) == kValueWidth ? digits : base::PadStrRight('+' + digits, kValueWidth);
}

std::string vibrato_str(int value) {
    if (value == 0) return base::repeat(glyph::kDot, kValueWidth);
    // The sign is written separately, so the hex digits are those of the absolute value: -16 gives
    // "-10".
    return (value < 0 ? '-' : '+') + base::byte2hex(std::abs(value));
}

std::string macro_kinds_str(const tREGISTER_TABLE& table) {
    std::string kinds;
    if (table.length != 0) kinds += "+FM";
    if (table.arpeggio_table != 0) kinds += "+ARP";
    if (table.vibrato_table != 0) kinds += "+ViB";
    // Each kind brings its own "+", and `substr(1)` drops the first: "+ARP+ViB" becomes
    // "MACRO:ARP+ViB".
    return kinds.empty() ? "" : "MACRO:" + kinds.substr(1);
}

}  // namespace workspace
