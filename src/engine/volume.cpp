#include "engine/volume.hpp"

#include <algorithm>

#include "engine/register_map.hpp"

namespace engine {
namespace {

constexpr int kFirst = 0;
constexpr int kSecond = 1;

// The chip's four algorithms. The second track holds the first two operators of the chain.
constexpr PairOperator kFmFm[] = {{kFirst, Operator::carrier}};
constexpr PairOperator kAmFm[] = {{kFirst, Operator::carrier}, {kSecond, Operator::modulator}};
constexpr PairOperator kFmAm[] = {{kFirst, Operator::carrier}, {kSecond, Operator::carrier}};
constexpr PairOperator kAmAm[] = {
    {kFirst, Operator::modulator}, {kFirst, Operator::carrier}, {kSecond, Operator::modulator}};
constexpr std::span<const PairOperator> kPairOutputs[2][2] = {{kFmFm, kAmFm}, {kFmAm, kAmAm}};

constexpr int level_for(int volume) { return kFullVolume - volume; }

int connection_of(int instrument) {
    return fm::kConnection.get(song_instrument(instrument).fm_data.feedback_connection);
}

int instrument_level(int instrument, Operator op) {
    return level_of(instrument_levels(song_instrument(instrument).fm_data), op);
}

void write_level(Operator op, int level, int track) {
    // Two drums share each channel and its key, so nothing but its level can keep a muted one quiet.
    if (is_single_operator_drum(track) && !tracks.channel_on[track]) level = kSilentLevel;

    const TrackRegisters& registers = track_registers(track);
    write_register(reg::kLevel, op == Operator::carrier ? registers.carrier : registers.modulator,
                   level_of(tracks.ksl_table[track], op) | level);
}

void remember_level(Operator op, int asked, int heard, int track) {
    if (op == Operator::carrier) {
        tracks.volume_table[track].carrier = asked;
        tracks.carrier_output_level[track] = kFullVolume - heard;
    } else {
        tracks.volume_table[track].modulator = asked;
        tracks.modulator_output_level[track] = kFullVolume - heard;
    }
}

// For an operator that is heard, and so obeys the volume controls.
void set_output_level(Operator op, int level, int instrument_scale, int track) {
    const int song_level = scale_volume(level_for(global_volume), level_for(overall_volume));
    const int heard = scale_volume(scale_volume(level, instrument_scale), song_level);
    write_level(op, scale_volume(heard, level_for(sound_volume)), track);
    remember_level(op, level, heard, track);
}

// Writes the carriers' levels again, and the modulators' of the tracks that pass the test.
void rescale_tracks(bool (*with_modulator)(int track)) {
    for (int track = 1; track <= songdata.nm_tracks; ++track) {
        const Levels levels = tracks.volume_table[track];
        if (check_4op_volume_lock(track)) {
            set_4op_volume(kKeepLevel, track);
        } else if (tracks.carrier_output_level[track] != 0 || tracks.modulator_output_level[track] != 0) {
            // A track that has faded to nothing stays so: songs raise the volume again without ending its note.
            set_channel_volume(with_modulator(track) ? levels.modulator : kKeepLevel, levels.carrier, track);
        }
    }
}

}  // namespace

Levels instrument_levels(const tFM_INST_DATA& voice) {
    return {.modulator = fm::kLevel.get(voice.mod_ksl_level), .carrier = fm::kLevel.get(voice.car_ksl_level)};
}

bool is_additive(int track) { return connection_of(tracks.voice_table[track]) != 0; }

bool modulator_sounds(int track) { return is_additive(track) || is_single_operator_drum(track); }

void set_operator_volume(Operator op, int level, int track) {
    if (op == Operator::modulator && !modulator_sounds(track)) {
        // Its level is the timbre, which no volume control may change.
        write_level(op, level, track);
        remember_level(op, level, level, track);
    } else {
        set_output_level(op, level, volume_scaling ? instrument_level(tracks.voice_table[track], op) : 0, track);
    }
}

void set_channel_volume(int mod_level, int car_level, int track) {
    if (mod_level != kKeepLevel) set_operator_volume(Operator::modulator, mod_level, track);
    if (car_level != kKeepLevel) set_operator_volume(Operator::carrier, car_level, track);
}

void reapply_channel_volume(int track) {
    const Levels levels = tracks.volume_table[track];
    set_channel_volume(levels.modulator, levels.carrier, track);
}

void reset_instrument_volume(int track) {
    Levels levels = instrument_levels(song_instrument(tracks.voice_table[track]).fm_data);
    if (volume_scaling) {
        // The instrument's own levels come in through the scaling.
        levels.carrier = 0;
        if (is_additive(track)) levels.modulator = 0;
    }
    set_channel_volume(levels.modulator, levels.carrier, track);
}

void reapply_all_volumes() { rescale_tracks(modulator_sounds); }

void set_global_volume(int volume) {
    global_volume = std::clamp(volume, 0, kFullVolume);
    // A one-operator drum with an FM instrument follows only when its level is next set, and songs are mixed that way.
    rescale_tracks(is_additive);
}

void set_overall_volume(int volume) {
    overall_volume = std::clamp(volume, 0, kFullVolume);
    reapply_all_volumes();
}

int pair_instrument(int track) {
    const int named = tracks.event_table[track].instrument;
    return named != 0 ? named : tracks.voice_table[track];
}

bool check_4op_volume_lock(int track) {
    return tracks.volume_lock_4op[track] && in_4op_pair(track) && pair_instrument(track) != 0 &&
           pair_instrument(partner_track(track)) != 0;
}

PairInfo get_4op_pair_info(int track) {
    const int first = fourop_first_tracks[kPairOfTrack[track]];
    return {first, kPairOutputs[connection_of(pair_instrument(first))][connection_of(pair_instrument(first + 1))]};
}

void set_4op_volume(int level, int track) {
    const PairInfo pair = get_4op_pair_info(track);
    for (const auto& [half, op] : pair.outputs) {
        const int owner = pair.first_track + half;
        const int asked = level == kKeepLevel ? level_of(tracks.volume_table[owner], op) : level;
        set_output_level(op, asked, instrument_level(pair_instrument(owner), op), owner);
    }
}

}  // namespace engine
