// Holds the song still while a tool rewrites its patterns, so that no half-changed row is played.
#pragma once

#include "base/scope.hpp"
#include "engine/playback.hpp"

namespace workspace {

// Playback is neither stopped nor restarted: it shows as paused, and afterwards goes on as it was.
class [[nodiscard]] PatternRewrite {
public:
    PatternRewrite() {
        if (engine::play_status != engine::isStopped) engine::play_status = engine::isPaused;
    }

private:
    base::ScopedValue<bool> forbidden_{engine::replay_forbidden, true};
    base::ScopedValue<engine::tPLAY_STATUS> status_{engine::play_status};
};

}  // namespace workspace
