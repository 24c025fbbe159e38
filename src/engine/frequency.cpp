#include "engine/frequency.hpp"

#include "engine/song.hpp"

namespace engine {
namespace {

constexpr int note_freq_table[kNotesPerOctave] = {343, 363, 385, 408, 432, 458, 485, 514, 544, 577, 611, 647};

// A slide leaves its block at these F-numbers.
constexpr int kBlockTop = 686;
constexpr int kBlockBottom = 342;
constexpr int kBlockSpan = kBlockTop - kBlockBottom;
constexpr int kHighestBlock = 7;

}  // namespace

Frequency note_to_freq(int note_index) {
    if (note_index < 0 || note_index >= kHighestNote - 1) return kHighestPitch;
    return Frequency::of(note_index / kNotesPerOctave, note_freq_table[note_index % kNotesPerOctave]);
}

Frequency calc_freq_slide_up(Frequency pitch, int amount) {
    const int f_number = pitch.f_number() + amount;
    if (f_number < kBlockTop) return Frequency::of(pitch.block(), f_number);
    if (pitch.block() == kHighestBlock) return kHighestPitch;
    // Only one carry: songs use huge slides to jump by almost an octave.
    return Frequency::of(pitch.block() + 1, f_number - kBlockSpan);
}

Frequency calc_freq_slide_down(Frequency pitch, int amount) {
    const int f_number = pitch.f_number() - amount;
    // A slide by more than the whole F-number borrows from the block as the word wraps, and songs rely on that too.
    if (f_number < 0 || f_number > kBlockBottom) return Frequency::of(pitch.block(), f_number);
    if (pitch.block() == 0) return Frequency::of(0, kBlockBottom);
    return Frequency::of(pitch.block() - 1, f_number + kBlockSpan);
}

}  // namespace engine
