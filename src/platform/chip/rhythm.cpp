#include "platform/chip/rhythm.hpp"

namespace platform::chip {
namespace {

constexpr int kHalfCycle = kPhasesPerCycle / 2;
constexpr int kQuarterCycle = kPhasesPerCycle / 4;

// Square waves from high up in two phase counters, gated together: a clang without a pitch.
bool clang(int hi_hat_phase, int cymbal_phase) {
    return bit(hi_hat_phase, 2) != bit(hi_hat_phase, 7) || bit(hi_hat_phase, 3) != bit(cymbal_phase, 5) ||
           bit(cymbal_phase, 3) != bit(cymbal_phase, 5);
}

// These three drums jump between a few points of the waveform. One bit picks the half of the cycle, and so the sign of
// a sine; the offset within that half sets the height.
std::int16_t point(bool second_half, int offset) {
    return static_cast<std::int16_t>(second_half * kHalfCycle + offset);
}

std::int16_t hi_hat_point(bool metal, bool noise) { return point(metal, metal != noise ? 0xD0 : 0x34); }
std::int16_t snare_point(bool tone, bool noise) { return point(tone, tone != noise ? kQuarterCycle : 0); }
std::int16_t cymbal_point(bool metal) { return point(metal, kQuarterCycle / 2); }

// A drum is twice as loud as a melodic operator.
Gain drum_gain(const Channel& channel) { return {.left = 2 * channel.sides.left, .right = 2 * channel.sides.right}; }

}  // namespace

void Rhythm::play(std::span<Channel, kChannelCount> channels, const Run& run, Mixer& mixer) {
    play_bass(channels[0], run, mixer);

    Channel& hi_hat_snare = channels[1];
    Channel& tom_cymbal = channels[2];
    hi_hat_snare.first.advance(run, note_for(Drum::hi_hat, hi_hat_snare));
    hi_hat_snare.second.advance(run, note_for(Drum::snare, hi_hat_snare));
    tom_cymbal.first.advance(run, note_for(Drum::tom_tom, tom_cymbal));
    tom_cymbal.second.advance(run, note_for(Drum::cymbal, tom_cymbal));
    scramble_phases(hi_hat_snare.first, hi_hat_snare.second, tom_cymbal.second, run);

    for (Channel* channel : {&hi_hat_snare, &tom_cymbal}) {
        for (Operator* drum : {&channel->first, &channel->second}) {
            drum->sound_alone();
            mixer.add(*drum, drum_gain(*channel));
        }
    }
}

// The channel's own key still works, and strikes both of its operators.
Note Rhythm::note_for(Drum drum, const Channel& channel) const {
    Note note = channel.note;
    note.key_down = note.key_down || bit(control_, static_cast<int>(drum));
    return note;
}

// An ordinary two-operator voice, except that the first operator is never heard.
void Rhythm::play_bass(Channel& channel, const Run& run, Mixer& mixer) const {
    const Note note = note_for(Drum::bass, channel);
    channel.first.advance(run, note);
    channel.second.advance(run, note);
    channel.first.sound_with_feedback(channel.feedback);
    if (channel.additive) {
        channel.second.sound_alone();
    } else {
        channel.second.sound_modulated_by(channel.first);
    }
    mixer.add(channel.second, drum_gain(channel));
}

void Rhythm::scramble_phases(Operator& hi_hat, Operator& snare, Operator& cymbal, const Run& run) {
    for (int i = 0; i < run.length; ++i) {
        noise_.seek(run.start + i);
        const int hi_hat_phase = hi_hat.phases()[i];
        const int cymbal_phase = cymbal.phases()[i];
        // The hi-hat's turn comes before the cymbal's, so it sees that counter a sample late.
        hi_hat.phases()[i] = hi_hat_point(clang(hi_hat_phase, last_cymbal_phase_), noise_.at_slot(hi_hat.slot()));
        snare.phases()[i] = snare_point(bit(hi_hat_phase, 8), noise_.at_slot(snare.slot()));
        cymbal.phases()[i] = cymbal_point(clang(hi_hat_phase, cymbal_phase));
        last_cymbal_phase_ = cymbal_phase;
    }
}

}  // namespace platform::chip
