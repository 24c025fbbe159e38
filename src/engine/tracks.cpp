#include "engine/tracks.hpp"

#include "base/trace.hpp"
#include "engine/analyser.hpp"
#include "engine/options.hpp"
#include "engine/playback.hpp"
#include "engine/register_map.hpp"
#include "engine/voice.hpp"

namespace engine {

TrackState tracks;

namespace {

void apply_initial_locks(int track) {
    const int locks = songdata.initial_lock_settings[track];
    tracks.pan_lock[track] = init_panning_lock;
    tracks.pan_table[track] = init_panning_lock ? bounded_panning(track_lock::kPanning.get(locks)) : kPanCenter;
    tracks.volume_lock[track] = init_volume_lock && track_lock::kVolume.get(locks);
    tracks.peak_lock[track] = init_peak_lock && track_lock::kPeak.get(locks);
    tracks.volume_lock_4op[track] = kPairOfTrack[track] != 0 && track_lock::kFourOpVolume.get(locks);
    tracks.volume_slide_type[track] = static_cast<VolumeSlideType>(track_lock::kVolumeSlideType.get(locks));
}

}  // namespace

void init_buffers() {
    base::trace("ZNKVUNIT:init_buffers");
    tracks = TrackState{.channel_on = tracks.channel_on};
    tracks.volume_table.fill({options.initial_level, options.initial_level});
    for (int track = 1; track <= kTracks; ++track) apply_initial_locks(track);
    clear_analyser();
}

void restore_tracks(const TrackState& saved, Leftovers leftovers) {
    if (leftovers == Leftovers::silence) {
        tracks = saved;  // the reset writes the song's voices back to the chip
        reset_player();
    } else {
        opl_write_bank2(reg::kFourOpPairs, songdata.track_4op_flags);  // the next note may come without a reset
    }
    tracks = saved;
    tracks.envelope_restore_pending.fill(true);
    // Not a track without an instrument, whose blank panning would overrule the drum with which it shares a channel.
    for (int track = 1; track <= kTracks; ++track) {
        tracks.voice_restore_pending[track] = tracks.event_table[track].instrument != 0;
    }
    tracks.channel_macro_state = {};
}

}  // namespace engine
