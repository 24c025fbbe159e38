// Whole songs: the module (q9m), and the tiny module (q9t), which keeps only what is needed to play.
#pragma once

#include "base/bytes.hpp"
#include "engine/song.hpp"
#include "formats/load_result.hpp"
#include "formats/progress.hpp"

namespace formats {

struct ModuleOptions {
    bool adjust_tracks = true;  // see `fit_track_count`; concerns versions 1 to 8
    ProgressCallback progress;  // versions 12 to 14 only: the others are small
};

// These fill `song`, which must be an empty song: what a version does not store stays as it is there. On success the
// song has been checked, and its names have their labels, without markers. On failure it is to be thrown away, so
// neither reader ever answers that the old song is lost.
LoadResult read_q9m(base::ByteView file, const ModuleOptions& options, engine::Song& song);
LoadResult read_q9t(base::ByteView file, const ModuleOptions& options, engine::Song& song);

// These store the record as it is, so the caller first brings `song_flags`, `rows_per_beat` and `tempo_finetune` up
// to date.
base::Bytes write_q9m(const engine::tFIXED_SONGDATA& data, const engine::tPATTERN_DATA& patterns,
                      const ProgressCallback& progress = {});
base::Bytes write_q9t(const engine::tFIXED_SONGDATA& data, const engine::tPATTERN_DATA& patterns,
                      const ProgressCallback& progress = {});

}  // namespace formats
