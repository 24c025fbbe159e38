// The seek: a silent replay, a line at a time, up to the line from which the musician wants to listen.
#include <utility>

#include "base/trace.hpp"
#include "engine/clock.hpp"
#include "engine/hooks.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/song_queries.hpp"
#include "engine/voice.hpp"
#include "engine/volume.hpp"
#include "platform/machine.hpp"

namespace engine {
namespace {

constexpr int kMaxStalls = 15;
// More than an hour at the highest tempo. Pattern loops can be nested or re-armed so that they never end.
constexpr int kMaxSeekTicks = 1 << 20;
constexpr int kTicksBetweenYields = 128;

struct Position {
    int order;
    int line;

    friend bool operator==(const Position&, const Position&) = default;
};

Position position() { return {playing_order, playing_line}; }

// Tells when the song will never reach the target.
class Patience {
public:
    // After each line, with the place at which it was played.
    bool exhausted(Position from) {
        const bool same_order = playing_order == from.order;
        const bool went_back = same_order && playing_line <= from.line;
        stalls_ = went_back ? stalls_ + 1 : 0;
        // An entry that leads back to itself is passed anew each time, unless that is a loop's doing.
        if (!same_order || (went_back && next_line.kind != NextLine::Kind::pattern_loop)) ++orders_;
        return stalls_ > kMaxStalls || orders_ >= kOrderEntries || replay_ticks - first_tick_ > kMaxSeekTicks;
    }

private:
    int stalls_ = 0;
    int orders_ = 0;
    std::int64_t first_tick_ = replay_ticks;
};

// A pattern break may carry playback over the target.
bool broke_past(Position target) {
    if (!std::exchange(pattern_break_seen, false)) return false;
    return playing_order > target.order || (playing_order == target.order && (playing_line != 0 || target.line == 0));
}

void replay_line() {
    if (!pattern_break) next_line = {};  // so that afterwards it tells how this line was left
    fast_forward = true;
    _poll_proc();
    fast_forward = false;
    finish_interrupt();
}

void replay_up_to(Position target, SeekOptions how) {
    Patience patience;
    std::int64_t next_yield = replay_ticks;
    pattern_break_seen = false;
    while (position() != target) {
        if (replay_ticks >= next_yield) {
            next_yield = replay_ticks + kTicksBetweenYields;
            platform::yield_processor();
            if (hooks.escape_held()) return;
        }
        if (playing_order == target.order && playing_line > target.line && !how.continue_past) return;

        const Position from = position();
        replay_line();
        if (playing_order != from.order) hooks.update_status();
        if (patience.exhausted(from) || broke_past(target)) return;
    }
}

void go_to(Position target) {
    playing_order = target.order;
    playing_pattern = songdata.pattern_order[target.order];
    playing_line = target.line;
}

void restart_song(int first_order) {
    stop_playing();
    init_player();
    load_song_timing();
    reset_sequencer();
    go_to({first_order, 0});
}

// With every track muted and none of the ways of playing that would hold the position back.
void seek(Position target, int first_order, SeekOptions how) {
    const base::ScopedValue muted(tracks.channel_on, PerTrack<bool>{});
    const base::ScopedValue no_stepping(debug_play_mode, false);
    const base::ScopedValue no_repeat(repeat_pattern, false);
    rewind = false;
    const bool jump = std::exchange(play_nosync, false);

    const bool lies_ahead = play_status != isStopped && target.order >= playing_order && target.order != first_order;
    if (!lies_ahead) restart_song(first_order);
    replay_forbidden = true;
    if (jump) {
        start_playing();
        go_to(target);
    } else {
        hooks.show_seek_start();
        replay_up_to(target, how);
    }
}

}  // namespace

void calibrate_player(int order, int line, SeekOptions how) {
    base::trace("ZNKVUNIT:calibrate_player");
    const std::optional<int> first_order = calc_following_order(0);
    if (!first_order) return;

    const bool was_stopped = play_status == isStopped;
    const tPLAY_STATUS status = was_stopped ? isPlaying : play_status;
    const bool forbidden = !was_stopped && replay_forbidden;
    calibrating = true;
    if (how.mark_tracks) track_markers_active = true;
    hooks.draw_track_markers();

    seek({order, line}, *first_order, how);

    overall_volume = kFullVolume;
    reset_all_channels();
    play_status = status;
    replay_forbidden = forbidden;
    sync_song_clock();
    calibrating = false;
    if (how.mark_tracks) track_markers_active = false;
    hooks.show_seek_end(line);
    hooks.keyboard_reset_buffer();
}

}  // namespace engine
