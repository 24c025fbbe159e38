#include "platform/chip/envelope.hpp"

#include <algorithm>
#include <array>
#include <bit>

namespace platform::chip {
namespace {

// A scaled rate doubles the speed with every four. Its low two bits add quarters in between.
constexpr int octave_of(int rate) { return std::min(rate / 4, 15); }
constexpr int quarters_of(int rate) { return rate % 4; }

// From this octave up an envelope moves on every tick, and gains speed by taking larger strides.
constexpr int kFirstFastOctave = 12;
constexpr int kInstantOctave = 15;

// One counter paces all envelopes. It ticks every second sample, and they see it one tick late.
constexpr std::uint64_t tick_at(std::uint64_t sample) { return std::max<std::uint64_t>(sample / 2, 1) - 1; }
constexpr bool ends_tick(std::uint64_t sample) { return sample % 2 == 1; }

// A slow envelope can move only on ticks that end in at least this many zero bits.
constexpr int zeros_needed(int rate) { return kFirstFastOctave - 1 - octave_of(rate); }

// Ticks with exactly one more zero bit come half as often, and with two more a quarter as often: just what the two low
// bits of the rate are to add.
int slow_stride(int rate, std::uint64_t sample) {
    if (!ends_tick(sample)) return 0;
    switch (std::countr_zero(tick_at(sample)) - zeros_needed(rate)) {
    case 0: return 1;
    case 1: return quarters_of(rate) / 2;
    case 2: return quarters_of(rate) % 2;
    default: return 0;
    }
}

// Each quarter makes one tick in four go at the speed of the next octave.
int fast_stride(int rate, std::uint64_t sample) {
    constexpr std::array kQuartersToHurry{1, 3, 2, 4};
    const bool hurries = quarters_of(rate) >= kQuartersToHurry[tick_at(sample) % 4];
    const int doublings = std::min(octave_of(rate) - kFirstFastOctave + hurries, 3);
    return doublings == 0 ? ends_tick(sample) : 1 << (doublings - 1);
}

// How far an envelope moves in this sample: 0, 1, 2 or 4.
int stride(int rate, std::uint64_t sample) {
    if (rate == 0) return 0;
    return octave_of(rate) < kFirstFastOctave ? slow_stride(rate, sample) : fast_stride(rate, sample);
}

int samples_before_stride(int rate, std::uint64_t sample) {
    if (rate == 0) return Envelope::kForever;
    if (octave_of(rate) >= kFirstFastOctave) return 0;
    constexpr int kEndOfTickZero = 3;
    const std::uint64_t period = 2 << zeros_needed(rate);
    return static_cast<int>((kEndOfTickZero - sample) & (period - 1));
}

}  // namespace

int Envelope::idle_samples(std::uint64_t sample, Key key) const {
    const bool key_moved = key.down == (stage_ == Stage::release);
    if (key_moved || stage_is_over()) return 0;
    if (has_faded()) return attenuation_ == kSilence ? kForever : 0;
    return samples_before_stride(current_rate(key), sample);
}

void Envelope::step(std::uint64_t sample, Key key) {
    if (is_struck_by(key)) {
        // The attack sets out from wherever the last note left off.
        stage_ = Stage::attack;
        if (octave_of(scaled_rate(settings.attack_rate, key)) == kInstantOctave) attenuation_ = 0;
        return;
    }
    const int rate = current_rate(key);
    if (stage_is_over()) {
        stage_ = stage_ == Stage::attack ? Stage::decay : Stage::sustain;
    } else if (has_faded()) {
        attenuation_ = kSilence;
    } else if (stage_ != Stage::attack) {
        attenuation_ += stride(rate, sample);
    } else if (key.down && octave_of(rate) != kInstantOctave) {
        // A stride takes an eighth of what is left, rounded up. The instant rate works only at the strike: set later,
        // it stalls the attack.
        attenuation_ -= ((attenuation_ + 1) * stride(rate, sample) + 7) / 8;
    }
    if (!key.down) stage_ = Stage::release;
}

int Envelope::scaled_rate(int rate, Key key) const {
    if (rate == 0) return 0;
    return 4 * rate + (settings.key_scale_rate ? key.number : key.number / 4);
}

int Envelope::current_rate(Key key) const {
    if (stage_ == Stage::attack) return scaled_rate(settings.attack_rate, key);
    if (stage_ == Stage::decay) return scaled_rate(settings.decay_rate, key);
    if (stage_ == Stage::sustain && settings.sustains) return 0;
    return scaled_rate(settings.release_rate, key);
}

bool Envelope::stage_is_over() const {
    if (stage_ == Stage::attack) return attenuation_ == 0;
    // The lowest sustain level is 93 dB, not 45. The test is for equality, so a decay that is already past a newly set
    // level goes on to silence.
    const int target = settings.sustain_level == 15 ? 31 : settings.sustain_level;
    return stage_ == Stage::decay && attenuation_ / 16 == target;
}

// The last eight steps are taken at once.
bool Envelope::has_faded() const { return stage_ != Stage::attack && attenuation_ > kSilence - 8; }

}  // namespace platform::chip
