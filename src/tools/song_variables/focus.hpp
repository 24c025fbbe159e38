// The places of the song variables window, and how the keys lead from one to another.
#pragma once

#include "engine/track_layout.hpp"
#include "ui/keys.hpp"

namespace tools::song_variables {

// The single fields. The cells of the three grids are numbered on from them, row by row.
enum Position : int {
    kSongName = 1,
    kComposer,
    kTempo,
    kSpeed,
    kResetSpeed,
    kVolumeLock,
    kPanningLock,
    kPeakLock,
    kTremoloShallow,
    kTremoloDeep,
    kVibratoShallow,
    kVibratoDeep,
    kPatternLength,
    kTrackCount,
    kPercussion,
    kVolumeScaling,
    kMacroSpeedup,
};

struct Grid {
    int first;
    int rows;
    int columns;

    constexpr int end() const { return first + rows * columns; }
    constexpr bool has(int position) const { return position >= first && position < end(); }

    // Rows count from 1, as tracks and pairs do, and columns from 0.
    constexpr int cell(int row, int column = 0) const { return first + (row - 1) * columns + column; }
    constexpr int row(int position) const { return (position - first) / columns + 1; }
    constexpr int column(int position) const { return (position - first) % columns; }
};

enum PanningColumn { kLeftColumn, kCenterColumn, kRightColumn, kPanningColumns };
enum LockColumn { kModulatorColumn, kCarrierColumn, kVolumeColumn, kPeakColumn, kLockColumns };

inline constexpr Grid kPanningGrid{kMacroSpeedup + 1, engine::kTracks, kPanningColumns};
inline constexpr Grid kPairGrid{kPanningGrid.end(), engine::kTrackPairs, 1};
inline constexpr Grid kLockGrid{kPairGrid.end(), engine::kTracks, kLockColumns};

inline bool is_pair_on(int pair) { return engine::in_4op_pair(engine::fourop_first_tracks[pair]); }

struct Focus {
    int position = kSongName;
    // Among the pairs: on the box of the four-operator volume, rather than on the pair's own.
    bool on_volume_box = false;

    // Acts on the hotkeys and on the keys that move.
    void move(ui::Key key);

    // Leaves a cell that cannot be used: the row of a track that the song lacks, the volume box of a pair that is off.
    void settle();
};

}  // namespace tools::song_variables
