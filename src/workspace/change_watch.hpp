// Notices what a window changes in the song's record, so that the window need not report every edit.
#pragma once

#include <cstdint>

#include "engine/current_song.hpp"

namespace workspace {

/// Clears `song_untouched` at the end of its scope if the record is no longer as it was. End it before a command that
/// loads, saves or clears the song.
class [[nodiscard]] ChangeWatch {
public:
    ChangeWatch() = default;
    ~ChangeWatch() {
        if (engine::calc_songdata_crc() != crc_) engine::song_untouched = false;
    }
    ChangeWatch(const ChangeWatch&) = delete;
    ChangeWatch& operator=(const ChangeWatch&) = delete;

private:
    std::uint32_t crc_ = engine::calc_songdata_crc();
};

}  // namespace workspace
