// An operator: a phase counter, an envelope and a waveform. The chip has 36, and every sound is made of them.
//
// A run takes two calls: advance() moves phase and envelope, then one of the sound_ functions makes the output.
#pragma once

#include <array>
#include <cstdint>

#include "platform/chip/envelope.hpp"
#include "platform/chip/pitch.hpp"
#include "platform/chip/run.hpp"
#include "platform/chip/waveform.hpp"

namespace platform::chip {

// Each is the first of a row of 32 register numbers.
enum class OperatorRegister {
    character = 0x20,
    level = 0x40,
    attack_decay = 0x60,
    sustain_release = 0x80,
    waveform = 0xE0,
};

// What an operator is told to play. Its channel works it out when the frequency registers are written.
struct Note {
    Pitch pitch;
    bool key_down = false;
    int key_number = 0;  // of the pitch, split by the note select that was in force at the write
};

class Operator {
public:
    // The slot is the operator's turn within a sample, 0 to 35.
    explicit Operator(int slot) : slot_(slot) {}

    int slot() const { return slot_; }
    void write(OperatorRegister reg, int value);

    void advance(const Run& run, const Note& note);

    // The phase at each sample of the run. The drums put their own in its place.
    Signal& phases() { return phases_; }

    void sound_alone();
    // The modulator's output is added to the phase: at full level it swings it by four cycles either way.
    void sound_modulated_by(const Operator& modulator);
    // Strength 0 is none; 1 to 7 swing the phase by 1/32 of a cycle to two cycles.
    void sound_with_feedback(int strength);

    // The output of the run. Indices -1 and -2 hold the end of the run before.
    const std::int16_t* output() const { return output_.data() + kHistory; }
    int last_output() const { return output()[length_ - 1]; }

    // True when the output has stopped changing, and nothing but a write or a change in its modulator can move it.
    bool has_settled() const;

private:
    static constexpr int kHistory = 2;

    void advance_phase(const Run& run, Pitch pitch, bool restart);
    void advance_envelope(const Run& run, Envelope::Key key, int fixed_attenuation);
    int fixed_attenuation(const Run& run, Pitch pitch) const;
    template <typename Modulation>
    void sound(Modulation modulation_at);
    void sound_residue_with_feedback(int shift);

    int slot_;

    bool tremolo_ = false;
    bool vibrato_ = false;
    int multiplier_ = 0;
    int key_scale_level_ = 0;
    int total_level_ = 0;
    int shape_ = 0;

    Envelope envelope_;
    std::uint32_t phase_ = 0;

    // The current run.
    int length_ = 0;
    bool inaudible_ = true;  // then attenuations_ is not filled in
    bool stopped_ = true;    // silent for good, with a phase that stands still
    const Waveform* waveform_ = nullptr;
    Signal phases_{};
    Signal attenuations_{};
    std::array<std::int16_t, kHistory + kLongestRun> output_{};
};

}  // namespace platform::chip
