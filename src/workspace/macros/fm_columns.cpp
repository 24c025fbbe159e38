/*
 * Describes the columns of an FM macro row in one table that is built at compile time, and reads,
 * writes and prints a row's values through it. An entry tells where its value is stored, how wide
 * it is and where it stands on the screen. The cursor counts columns, which leave out the blanks
 * between fields, while scrolling counts characters, which include them. Functions here translate
 * between the two.
 */
#include "workspace/macros/fm_columns.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/strings.hpp"
#include "ui/glyphs.hpp"

namespace workspace {
namespace {

using namespace engine;
using Kind = FmField::Kind;
using Owner = FmField::Owner;
using Register = std::uint8_t tFM_INST_DATA::*;

// The trigger shares its byte with the connection type and the feedback, but it is not one of the
// fields in the table.
constexpr base::BitField kTrigger{5, 3};

// Pointers to members let a single list of fields serve both operators. Several fields may point
// to the same byte and differ in their bits alone.
struct OperatorRegisters {
    Owner owner;
    Register flags_mult, ksl_level, attack_decay, sustain_release, waveform;
};

constexpr OperatorRegisters kModulator{Owner::modulator,
                                       &tFM_INST_DATA::mod_flags_mult,
                                       &tFM_INST_DATA::mod_ksl_level,
                                       &tFM_INST_DATA::mod_attack_decay,
                                       &tFM_INST_DATA::mod_sustain_release,
                                       &tFM_INST_DATA::mod_waveform};
constexpr OperatorRegisters kCarrier{Owner::carrier,
                                     &tFM_INST_DATA::car_flags_mult,
                                     &tFM_INST_DATA::car_ksl_level,
                                     &tFM_INST_DATA::car_attack_decay,
                                     &tFM_INST_DATA::car_sustain_release,
                                     &tFM_INST_DATA::car_waveform};

// This is also the distance between a modulator's field and the same field of the carrier, on
// which `counterpart()` relies.
constexpr int kOperatorFields = 12;

// The entries are incomplete here: owner, number, column and position are filled in when `kFields`
// is put together.
constexpr std::array<FmField, kOperatorFields> operator_fields(const OperatorRegisters& op) {
    return {{
        {Kind::number, 1, "Attack rate", "{0-F}", op.attack_decay, fm::kAttack},
        {Kind::number, 1, "Decay rate", "{0-F}", op.attack_decay, fm::kDecay},
        {Kind::number, 1, "Sustain level", "{0-F}", op.sustain_release, fm::kSustain},
        {Kind::number, 1, "Release rate", "{0-F}", op.sustain_release, fm::kRelease},
        {Kind::number, 1, "Waveform type", "{0-7}", op.waveform, fm::kWaveform},
        {Kind::number, 2, "Output level", "{0-3F}", op.ksl_level, fm::kLevel},
        {Kind::number, 1, "Key scaling level", "{0-3}", op.ksl_level, fm::kKeyScaleLevel},
        {Kind::number, 1, "Multiplier", "{0-F}", op.flags_mult, fm::kMultiplier},
        {Kind::flag, 1, "Amplitude modulation (tremolo)", "{on/off}", op.flags_mult, fm::kTremolo, 'T'},
        {Kind::flag, 1, "Vibrato", "{on/off}", op.flags_mult, fm::kVibrato, 'V'},
        {Kind::flag, 1, "Key scale rate", "{on/off}", op.flags_mult, fm::kKeyScaleRate, 'K'},
        {Kind::flag, 1, "Sustain", "{on/off}", op.flags_mult, fm::kSustaining, 'S'},
    }};
}

// The slide, the panning and the duration have no register byte. They are members of the row
// itself, so the methods below must handle their kinds separately.
constexpr std::array<FmField, 5> kChannelFields{{
    {Kind::number, 1, "Connection type", "{0-1} (0=FM,1=AM)", &tFM_INST_DATA::feedback_connection, fm::kConnection},
    {Kind::number, 1, "Feedback", "{0-7}", &tFM_INST_DATA::feedback_connection, fm::kFeedback},
    {Kind::slide, 4, "Frequency slide", "{-FFF..+FFF}"},
    {Kind::panning, 1, "Panning", "{Left/Center/Right}"},
    {Kind::duration, 2, "Duration", "{1-FF} (0 means skip)"},
}};

// A blank parts the fields, except for an operator's flags, which read as one word.
constexpr bool adjoin(const FmField& a, const FmField& b) { return a.kind == Kind::flag && b.kind == Kind::flag; }

constexpr auto kFields = [] {
    base::Array1<FmField, 2 * kOperatorFields + kChannelFields.size()> fields{};
    // The position of -1 cancels the blank that would otherwise be counted before the first field.
    FmField last{.first_column = 0, .position = -1};
    const auto append = [&](FmField field, Owner owner) {
        field.owner = owner;
        field.number = last.number + 1;
        field.first_column = last.first_column + last.columns;
        // The output level is two characters wide, so the next field starts 2 columns but 3
        // characters further on. The four flags of an operator follow one another without a gap.
        field.position = last.position + last.columns + (adjoin(last, field) ? 0 : 1);
        fields[field.number] = last = field;
    };
    for (const OperatorRegisters& op : {kModulator, kCarrier}) {
        for (const FmField& field : operator_fields(op)) append(field, op.owner);
    }
    for (const FmField& field : kChannelFields) append(field, Owner::channel);
    return fields;
}();

constexpr FmField kLastField = kFields[kFields.size()];
// There are 29 fields, and all but the last, the duration, have an entry among the disabled
// columns. These checks stop the build if the list changes and the sizes declared elsewhere do
// not.
static_assert(kLastField.number == tDIS_FMREG_COL::size() + 1);
static_assert(kLastField.first_column + kLastField.columns - 1 == kFmColumns);
static_assert(kLastField.position + kLastField.columns - 1 == kFmRowWidth);

std::string hex_digits(int value, int count) { return base::PadStrLeft(base::Num2Str(value, 16), count, '0'); }

}  // namespace

int FmField::largest() const {
    switch (kind) {
    case Kind::slide: return 0xFFF;
    case Kind::panning: return 1;
    case Kind::duration: return 0xFF;
    default: return bits.max();
    }
}

int FmField::value(const tREGISTER_TABLE_DEF& row) const {
    switch (kind) {
    // A stored slide may exceed the three digits that there is room for, and is read as the
    // nearest value that fits.
    case Kind::slide: return std::clamp<int>(row.freq_slide, -largest(), largest());
    // Left is -1, right is 1 and anything else is 0, so the panning can be graphed like a signed
    // value.
    case Kind::panning: return (row.panning == kPanRight) - (row.panning == kPanLeft);
    case Kind::duration: return row.duration;
    default: return bits.get(row.fm_data.*byte);
    }
}

// The value is not limited here, so the caller must keep it within the field's range: a duration
// of 300 would be stored as 44. Panning looks at the sign alone.
void FmField::set(tREGISTER_TABLE_DEF& row, int value) const {
    switch (kind) {
    case Kind::slide: row.freq_slide = static_cast<std::int16_t>(value); break;
    case Kind::panning: row.panning = value < 0 ? kPanLeft : value > 0 ? kPanRight : kPanCenter; break;
    case Kind::duration: row.duration = static_cast<std::uint8_t>(value); break;
    default: bits.set(row.fm_data.*byte, value); break;
    }
}

std::string FmField::text(const tREGISTER_TABLE_DEF& row) const {
    const int shown = value(row);
    switch (kind) {
    case Kind::flag: return {shown != 0 ? letter : ui::glyph::kDot};
    // The sign takes one of the columns, so a slide of -18 reads "-012".
    case Kind::slide: return (shown < 0 ? '-' : '+') + hex_digits(std::abs(shown), columns - 1);
    case Kind::panning: return {shown < 0 ? '<' : shown > 0 ? '>' : ui::glyph::kDiamond};
    default: return hex_digits(shown, columns);
    }
}

// The parts join to a line such as "Attack rate [modulator] {0-F}".
std::string FmField::hint() const {
    const char* const whose = owner == Owner::modulator ? " [modulator] "
                              : owner == Owner::carrier ? " [carrier] "
                                                        : " ";
    return std::string(name).append(whose).append(range);
}

// This is for operator fields alone: modulator field 1 and carrier field 13 lead to each other.
// The channel's fields have no counterpart, and the subtraction would take them to an unrelated
// one.
const FmField& FmField::counterpart() const {
    return kFields[owner == Owner::modulator ? number + kOperatorFields : number - kOperatorFields];
}

std::span<const FmField> fm_fields() { return kFields.elements; }

const FmField& fm_field_at(int column) {
    // The fields are in column order, so the first that reaches the column contains it. The search
    // leaves out the last field, which is then the answer for any column beyond the others, and
    // the end is never dereferenced.
    return *std::find_if(kFields.begin(), kFields.end() - 1,
                         [column](const FmField& field) { return column <= field.last_column(); });
}

int fm_column_position(int column) {
    const FmField& field = fm_field_at(column);
    // On the second digit of a field this gives the field's position plus 1.
    return field.position + column - field.first_column;
}

int scroll_to_fm_column(int column, int hpos, int width) {
    // The row neither begins nor ends with a flag.
    const FmField* first = &fm_field_at(column);
    // Both ends are widened over neighbouring flags, so that an operator's flags scroll into view
    // as one word.
    const FmField* last = first;
    while (first->kind == Kind::flag && adjoin(first[-1], *first)) --first;
    while (last->kind == Kind::flag && adjoin(*last, last[1])) ++last;

    // First the view moves left if the field begins before it, or if it would run past the end of
    // the row.
    hpos = std::min({hpos, first->position, kFmRowWidth - width + 1});
    // Then it moves right until the field's last character shows: a field of 2 characters at
    // position 33, in a width of 20, takes `hpos` from 1 to 15, which shows 15 to 34. The 1 guards
    // against a width greater than the row's.
    return std::max({hpos, last->position + last->columns - width, 1});
}

tDIS_FMREG_COL fields_without_effect(const tDIS_FMREG_COL& chosen, const tZENKOVRA_INS& instrument) {
    if (!has_single_operator(instrument)) return chosen;
    tDIS_FMREG_COL fields = chosen;
    for (const FmField& field : kFields) {
        // The byte comparison catches both the connection type and the feedback. The fields marked
        // here are numbers 13 to 26, which all have an entry; the duration has none and must not
        // be marked. What was already chosen stays marked.
        if (field.owner == Owner::carrier || field.byte == &tFM_INST_DATA::feedback_connection) {
            fields[field.number] = true;
        }
    }
    return fields;
}

Trigger trigger_of(const tREGISTER_TABLE_DEF& row) {
    // The cast requires the enumerators to have the very numbers that are stored in the bits, and
    // `set_trigger` relies on the same.
    return static_cast<Trigger>(kTrigger.get(row.fm_data.feedback_connection));
}

void set_trigger(tREGISTER_TABLE_DEF& row, Trigger trigger) {
    kTrigger.set(row.fm_data.feedback_connection, static_cast<int>(trigger));
}

}  // namespace workspace
