// One pattern in a file of its own (q9p).
#pragma once

#include <string>
#include <string_view>

#include "base/bytes.hpp"
#include "engine/song.hpp"
#include "formats/load_result.hpp"

namespace formats {

struct PatternFile {
    engine::Pattern events{};
    int tracks = engine::kTracks;  // an old file covers only the first tracks and lines
    int lines = engine::kLines;
    std::string description;
};

// `result().stops_playback()` tells, also of a failure, whether the header was good.
Loaded<PatternFile> read_q9p(base::ByteView file);

base::Bytes write_q9p(const engine::tFIXED_SONGDATA& data, const engine::tPATTERN_DATA& patterns, int pattern);

// Overwrites what the file covers of a pattern. One that comes without a description is named after `path`.
void put_pattern(engine::tFIXED_SONGDATA& data, engine::tPATTERN_DATA& patterns, int pattern, const PatternFile& file,
                 std::string_view path);

}  // namespace formats
