// Loudness: the operators' levels, and the volume controls that scale them on their way to the chip.
#pragma once

#include <span>

#include "engine/tracks.hpp"

namespace engine {

inline int sound_volume = kFullVolume;    // the musician's
inline int global_volume = kFullVolume;   // the song's, set by effects
inline int overall_volume = kFullVolume;  // the fades'

// In place of a level: leave this operator as it is.
inline constexpr int kKeepLevel = 0xFF;

enum class Operator { modulator, carrier };

constexpr int level_of(const Levels& levels, Operator op) {
    return op == Operator::carrier ? levels.carrier : levels.modulator;
}

// Two levels as two attenuations in a row.
constexpr int scale_volume(int a, int b) {
    if (b == 0) return a;  // as most volume controls stand, and this is the replay's busiest sum
    return kSilentLevel - ((kSilentLevel - a) * (kSilentLevel - b) + kSilentLevel / 2) / kSilentLevel;
}

Levels instrument_levels(const tFM_INST_DATA& voice);

// The instrument in the track's channel has the additive connection.
bool is_additive(int track);
// The modulator reaches the output, rather than only colouring the carrier.
bool modulator_sounds(int track);

void set_operator_volume(Operator op, int level, int track);
void set_channel_volume(int mod_level, int car_level, int track);
// Writes the levels of `volume_table` again.
void reapply_channel_volume(int track);
void reset_instrument_volume(int track);
// After a change of `sound_volume`.
void reapply_all_volumes();
void set_global_volume(int volume);
void set_overall_volume(int volume);

// The instrument by which a track of a four-operator pair is judged: its event's, or else its channel's.
int pair_instrument(int track);
// The track is in a pair that has both its instruments and is to be as loud or soft as one voice.
bool check_4op_volume_lock(int track);

// An operator of a four-operator pair; `half` is 0 for the first track and 1 for the second.
struct PairOperator {
    int half;
    Operator op;
};

struct PairInfo {
    int first_track;
    std::span<const PairOperator> outputs;  // the operators that are heard under the pair's two connections
};

// For a track of an enabled pair.
PairInfo get_4op_pair_info(int track);

// Sets the level of all the pair's outputs, for a track that passes `check_4op_volume_lock`.
void set_4op_volume(int level, int track);

}  // namespace engine
