/*
 * Translates between the register editor's groups and the packed bytes of the current instrument,
 * both to show a value and to change it. Reading goes through value_of; writing goes through
 * select_field for options and boxes or step_value for bars, and control_of decides which of the
 * two acts. What belongs to one operator is reached through bits_of, which refers to the live byte
 * in songdata. Feedback, fine tune, panning and connection are handled apart from it, since they
 * are not an operator's own.
 */
#include "editors/instruments/registers/values.hpp"

#include <algorithm>

#include "editors/instruments/commands.hpp"
#include "engine/current_song.hpp"
#include "engine/voice.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/instrument_pair.hpp"

namespace editors::registers {
namespace {

using namespace engine;
using workspace::current_instrument;
using workspace::get_4op_pair;

constexpr int kMaxFineTune = 127;
constexpr base::BitField kWholeByte{0, 8};

tZENKOVRA_INS& edited() { return songdata.instruments[current_instrument]; }

// The instrument that holds what a pair has only once.
tZENKOVRA_INS& pair_wide() {
    const auto pair = get_4op_pair();
    return pair ? songdata.instruments[pair->second] : edited();
}

// Refers to a byte in the song instead of holding a copy, so set can be const and still change the
// instrument. Assigning to byte directly replaces all its bits, other fields included.
struct Bits {
    std::uint8_t& byte;
    base::BitField field;

    int get() const { return field.get(byte); }
    void set(int value) const { field.set(byte, value); }
};

// For the groups that belong to an operator.
Bits bits_of(Group group, Operator op) {
    tFM_INST_DATA& data = edited().fm_data;
    const auto pick = [op](std::uint8_t& modulator, std::uint8_t& carrier) -> std::uint8_t& {
        return op == Operator::carrier ? carrier : modulator;
    };
    switch (group) {
    case Group::attack: return {pick(data.mod_attack_decay, data.car_attack_decay), fm::kAttack};
    case Group::decay: return {pick(data.mod_attack_decay, data.car_attack_decay), fm::kDecay};
    case Group::sustain_level: return {pick(data.mod_sustain_release, data.car_sustain_release), fm::kSustain};
    case Group::release: return {pick(data.mod_sustain_release, data.car_sustain_release), fm::kRelease};
    case Group::waveform: return {pick(data.mod_waveform, data.car_waveform), fm::kWaveform};
    case Group::output_level: return {pick(data.mod_ksl_level, data.car_ksl_level), fm::kLevel};
    case Group::key_scaling: return {pick(data.mod_ksl_level, data.car_ksl_level), fm::kKeyScaleLevel};
    case Group::multiplier: return {pick(data.mod_flags_mult, data.car_flags_mult), fm::kMultiplier};
    // Serves the envelope type, whose boxes are single bits of this byte. Panning, connection,
    // feedback and fine tune must be dealt with before bits_of is called, or they would end up
    // here and alter the operator's flags.
    default: return {pick(data.mod_flags_mult, data.car_flags_mult), kWholeByte};
    }
}

int connection_of(int instrument) {
    return fm::kConnection.get(songdata.instruments[instrument].fm_data.feedback_connection);
}

// The upper bits of this register are the outputs, which only the panning may set.
void set_voice_bits(tZENKOVRA_INS& instrument, base::BitField field, int value) {
    field.set(instrument.fm_data.feedback_connection, value);
    base::kHighNibble.set(instrument.fm_data.feedback_connection, 0);
}

int connection_diagram_index() {
    const auto pair = get_4op_pair();
    if (!pair) return connection_of(current_instrument);
    // With 1 in the first instrument and 0 in the second this gives kFirstPairConnection + 2,
    // which set_connection splits again into 2 / 2 = 1 and 2 % 2 = 0.
    return kFirstPairConnection + 2 * connection_of(pair->first) + connection_of(pair->second);
}

void set_connection(int option) {
    const auto pair = get_4op_pair();
    if (!pair) return set_voice_bits(edited(), fm::kConnection, option);
    set_voice_bits(songdata.instruments[pair->first], fm::kConnection, (option - kFirstPairConnection) / 2);
    set_voice_bits(songdata.instruments[pair->second], fm::kConnection, (option - kFirstPairConnection) % 2);
}

}  // namespace

Layout current_layout() { return static_cast<Layout>(operator_count()); }

int operator_number(Operator op) {
    const auto pair = get_4op_pair();
    const int modulator = pair && pair->first == current_instrument ? 3 : 1;
    return op == Operator::carrier ? modulator + 1 : modulator;
}

int value_of(Group group, Operator op) {
    switch (group) {
    // The stored level falls as the loudness rises; step_value turns it back with the same
    // subtraction.
    case Group::output_level: return kSilentLevel - bits_of(group, op).get();
    case Group::panning: return bounded_panning(edited().panning);
    case Group::connection: return connection_diagram_index();
    case Group::feedback: return fm::kFeedback.get(pair_wide().fm_data.feedback_connection);
    case Group::fine_tune: return pair_wide().fine_tune;
    default: return bits_of(group, op).get();
    }
}

// The shift comes before the mask: for a value of 10, box 1 gives 10 >> 1 = 5, which is odd and so
// ticked, while box 2 gives 2 and is not.
bool is_ticked(const Field& box, Operator op) { return (value_of(box.group, op) >> box.option & 1) != 0; }

void select_field(const Field& field, Operator op) {
    if (control_of(field.group) == Control::bar) return;
    switch (field.group) {
    case Group::panning: edited().panning = field.option; break;
    case Group::connection: set_connection(field.option); break;
    case Group::waveform: bits_of(field.group, op).byte = field.option; break;
    // Flips the box's own bit, so the other boxes and the multiplier in the same byte stay.
    case Group::envelope_type: bits_of(field.group, op).byte ^= 1 << field.option; break;
    default: bits_of(field.group, op).set(field.option);
    }
}

void step_value(Group group, Operator op, int step) {
    if (control_of(group) != Control::bar) return;
    const int wanted = value_of(group, op) + step;
    if (group == Group::fine_tune) {
        pair_wide().fine_tune = std::clamp(wanted, -kMaxFineTune, kMaxFineTune);
    } else if (group == Group::feedback) {
        set_voice_bits(pair_wide(), fm::kFeedback, std::clamp(wanted, 0, fm::kFeedback.max()));
    } else {
        const Bits bits = bits_of(group, op);
        const int value = std::clamp(wanted, 0, bits.field.max());
        bits.set(group == Group::output_level ? kSilentLevel - value : value);
    }
}

void copy_other_operator(Operator op) {
    // One group stands for each of the five bytes, as the whole byte is assigned and its other
    // field comes along: attack brings decay, and release brings the sustain level.
    for (const Group in_register :
         {Group::multiplier, Group::output_level, Group::attack, Group::release, Group::waveform}) {
        bits_of(in_register, op).byte = bits_of(in_register, other_operator(op)).byte;
    }
}

}  // namespace editors::registers
