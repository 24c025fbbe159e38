// The envelope generator: an attenuation of nine bits that the key drives through attack, decay, sustain and release.
#pragma once

#include <cstdint>
#include <limits>

namespace platform::chip {

class Envelope {
public:
    static constexpr int kSilence = 511;
    static constexpr int kForever = std::numeric_limits<int>::max();

    struct Settings {
        int attack_rate = 0;  // 0 stands still, 15 is the fastest
        int decay_rate = 0;
        int sustain_level = 0;  // in steps of 3 dB
        int release_rate = 0;
        bool sustains = false;  // otherwise the note dies away at the release rate while the key is still down
        bool key_scale_rate = false;
    };

    struct Key {
        bool down = false;
        int number = 0;  // higher notes move faster
    };

    Settings settings;

    int attenuation() const { return attenuation_; }

    // The chip knows no key event. It sees a key that is down while the envelope is in release.
    bool is_struck_by(Key key) const { return key.down && stage_ == Stage::release; }

    // For how many samples from this one on step() is sure to change nothing. Most envelopes stand still most of the
    // time.
    int idle_samples(std::uint64_t sample, Key key) const;

    void step(std::uint64_t sample, Key key);

private:
    enum class Stage { attack, decay, sustain, release };

    int scaled_rate(int rate, Key key) const;
    int current_rate(Key key) const;
    bool stage_is_over() const;
    bool has_faded() const;

    Stage stage_ = Stage::release;
    int attenuation_ = kSilence;
};

}  // namespace platform::chip
