#include "platform/chip/operator.hpp"

#include <algorithm>
#include <utility>

namespace platform::chip {
namespace {

// The phase counter has nine bits below the ten that address the waveform.
constexpr int kPhaseFractionBits = 9;

// The multipliers in halves. There is no 11, 13 or 14.
constexpr std::array kHalves{1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20, 24, 24, 30, 30};

// Key scale level, in quarters of 6 dB an octave. The two bits are wired the wrong way round.
constexpr std::array kTrebleLossQuarters{0, 2, 1, 4};

// A step of the total level is 0.75 dB.
constexpr int kEnvelopeStepsPerLevel = 4;

constexpr int kOpl2Shapes = 4;

constexpr std::int16_t waveform_phase(std::uint32_t counter) {
    return static_cast<std::int16_t>((counter >> kPhaseFractionBits) % kPhasesPerCycle);
}

}  // namespace

void Operator::write(OperatorRegister reg, int value) {
    Envelope::Settings& envelope = envelope_.settings;
    switch (reg) {
    case OperatorRegister::character:
        tremolo_ = bit(value, 7);
        vibrato_ = bit(value, 6);
        envelope.sustains = bit(value, 5);
        envelope.key_scale_rate = bit(value, 4);
        multiplier_ = field(value, 0, 4);
        break;
    case OperatorRegister::level:
        key_scale_level_ = field(value, 6, 2);
        total_level_ = field(value, 0, 6);
        break;
    case OperatorRegister::attack_decay:
        envelope.attack_rate = field(value, 4, 4);
        envelope.decay_rate = field(value, 0, 4);
        break;
    case OperatorRegister::sustain_release:
        envelope.sustain_level = field(value, 4, 4);
        envelope.release_rate = field(value, 0, 4);
        break;
    case OperatorRegister::waveform: shape_ = field(value, 0, 3); break;
    }
}

void Operator::advance(const Run& run, const Note& note) {
    output_[0] = output_[length_];
    output_[1] = output_[length_ + 1];
    length_ = run.length;
    waveform_ = &waveform(static_cast<Shape>(run.opl3_mode ? shape_ : shape_ % kOpl2Shapes));

    const Envelope::Key key{.down = note.key_down, .number = note.key_number};
    advance_phase(run, note.pitch, envelope_.is_struck_by(key));

    const int idle = envelope_.idle_samples(run.start, key);
    inaudible_ = idle >= run.length && envelope_.attenuation() >= kInaudible;
    stopped_ = inaudible_ && idle == Envelope::kForever && note.pitch.f_number == 0;
    if (!inaudible_) advance_envelope(run, key, fixed_attenuation(run, note.pitch));
}

// A sample is made from the phase as it stood before, so a restart shows only in the second.
void Operator::advance_phase(const Run& run, Pitch pitch, bool restart) {
    const std::uint32_t step = (vibrato_ ? pitch.bent(run.vibrato) : pitch).phase_step() * kHalves[multiplier_] / 2;
    std::uint32_t counter = restart ? 0 : phase_;
    for (int i = 0; i < length_; ++i, counter += step) phases_[i] = waveform_phase(counter);
    if (restart) phases_[0] = waveform_phase(phase_);
    phase_ = counter;
}

void Operator::advance_envelope(const Run& run, Envelope::Key key, int fixed_attenuation) {
    for (int i = 0; i < length_;) {
        const int attenuation = std::min(envelope_.attenuation() + fixed_attenuation, kInaudible);
        const int left = length_ - i;
        const int idle = std::min(envelope_.idle_samples(run.start + i, key), left);
        // The sample in which the envelope moves still sounds at the old level.
        const int count = std::min(idle + 1, left);
        std::fill_n(&attenuations_[i], count, static_cast<std::int16_t>(attenuation));
        if (idle < left) envelope_.step(run.start + i + idle, key);
        i += count;
    }
}

int Operator::fixed_attenuation(const Run& run, Pitch pitch) const {
    return total_level_ * kEnvelopeStepsPerLevel + pitch.treble_loss() * kTrebleLossQuarters[key_scale_level_] / 4 +
           (tremolo_ ? run.tremolo : 0);
}

template <typename Modulation>
void Operator::sound(Modulation modulation_at) {
    const Waveform& wave = *waveform_;
    std::int16_t* out = output_.data() + kHistory;
    if (inaudible_) {
        for (int i = 0; i < length_; ++i)
            out[i] = wave.residue(static_cast<std::int16_t>(phases_[i] + modulation_at(i)));
        return;
    }
    for (int i = 0; i < length_; ++i) {
        out[i] = static_cast<std::int16_t>(wave.sample(phases_[i] + modulation_at(i), attenuations_[i]));
    }
}

void Operator::sound_alone() {
    sound([](int) { return 0; });
}

void Operator::sound_modulated_by(const Operator& modulator) {
    sound([in = modulator.output()](int i) { return in[i]; });
}

// Two samples are averaged, which keeps the loop from ringing at half the sample rate.
void Operator::sound_with_feedback(int strength) {
    if (strength == 0) return sound_alone();
    const int shift = 9 - strength;
    if (inaudible_) return sound_residue_with_feedback(shift);

    const Waveform& wave = *waveform_;
    std::int16_t* out = output_.data() + kHistory;
    int older = out[-2];
    int newer = out[-1];
    for (int i = 0; i < length_; ++i) {
        older = std::exchange(newer, wave.sample(phases_[i] + ((older + newer) >> shift), attenuations_[i]));
        out[i] = static_cast<std::int16_t>(newer);
    }
}

// A residue feeds back -1 at most, which changes the sign only on the first phase of a quarter cycle. Leaving it out
// elsewhere saves every sample from waiting for the one before.
void Operator::sound_residue_with_feedback(int shift) {
    sound_alone();
    std::int16_t* out = output_.data() + kHistory;
    const auto feed_back = [&](int i) {
        out[i] = waveform_->residue(static_cast<std::int16_t>(phases_[i] + ((out[i - 1] + out[i - 2]) >> shift)));
    };
    const auto on_edge = [&](int i) { return phases_[i] % (kPhasesPerCycle / 4) == 0; };
    std::int16_t edges = 0;
    for (int i = kHistory; i < length_; ++i) edges += on_edge(i);
    for (int i = 0; i < std::min(length_, kHistory); ++i) feed_back(i);
    for (int i = kHistory; edges > 0; ++i) {
        if (!on_edge(i)) continue;
        feed_back(i);
        --edges;
    }
}

bool Operator::has_settled() const {
    const std::int16_t* last = output() + length_ - 1;
    return stopped_ && last[0] == last[-1] && last[0] == last[-2];
}

}  // namespace platform::chip
