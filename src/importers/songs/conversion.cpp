/*
 * Builds the empty song that an importer fills, wraps the outcome for the caller and lists
 * patterns in the order they come up. A song handed over, whole or broken off, goes through the
 * engine's check first. The walks read the order list from the song, so it must be filled in
 * before them, and they mark a pattern's first visit so that callers can tell it from repeats.
 */
#include "importers/songs/conversion.hpp"

#include "base/rounding.hpp"
#include "base/strings.hpp"
#include "engine/song_check.hpp"
#include "formats/song_setup.hpp"

namespace importers {
namespace {

using formats::LoadResult;
using formats::LoadStage;

constexpr int kSlowestSpeed = 255;

bool was_visited(const std::vector<Visit>& visits, int pattern) {
    return std::any_of(visits.begin(), visits.end(), [&](const Visit& visit) { return visit.pattern == pattern; });
}

ImportedSong hand_over(std::unique_ptr<Song> song, LoadResult result) {
    engine::check_song(song->data);
    return {result, std::move(song)};
}

}  // namespace

std::unique_ptr<Song> begin_song(const SongSetup& setup, const ImportOptions& options) {
    std::unique_ptr<Song> song = engine::make_empty_song();
    engine::tFIXED_SONGDATA& data = song->data;
    data.patt_len = kModuleLines;
    formats::fit_track_count(data, options.adjust_tracks ? setup.channels : setup.format_channels,
                             options.adjust_tracks);
    data.tempo = std::min(setup.tempo, engine::kHighestTempo);  // one of 0 is mended by the final check
    data.speed = std::clamp(setup.speed, 1, kSlowestSpeed);
    data.song_flags = setup.flags;
    formats::apply_song_lock_flags(data);
    return song;
}

ImportedSong not_this_format(LoadError error) { return {LoadResult::not_this_format(error)}; }

ImportedSong unreadable(LoadError error) { return {LoadResult::failed(error, LoadStage::accepted)}; }

ImportedSong finished(std::unique_ptr<Song> song, ModuleFormat format) {
    return hand_over(std::move(song), LoadResult::loaded(format));
}

ImportedSong unfinished(std::unique_ptr<Song> song) {
    return hand_over(std::move(song), LoadResult::failed(LoadError::corrupted, LoadStage::replacing));
}

std::optional<Description> make_description(Description text, int rows) {
    // Cutting or padding to `rows` comes first, so that lines beyond the window have no say in
    // whether the text is blank.
    text.lines.resize(rows);
    bool blank = true;
    for (std::string& line : text.lines) {
        line = base::trim_trailing_blanks(line.substr(0, text.columns));
        blank = blank && line.empty();
    }
    if (blank) return std::nullopt;
    return text;
}

// 128 beats give 51.2, which is rounded to 51.
int tempo_from_bpm(int bpm) { return base::round_half_even(bpm / 2.5); }

std::vector<Visit> walk_order(const Song& song, const OrderWalk& walk) {
    std::vector<Visit> visits;
    for (const int entry : song.data.pattern_order) {
        if (entry >= walk.pattern_limit) continue;
        visits.push_back({entry, !was_visited(visits, entry)});
        // With a count of 10 and a limit of 50, entry 12 is still visited and then ends the walk,
        // while entry 60 is passed over.
        if (entry >= walk.pattern_count) break;
    }
    return visits;
}

std::vector<Visit> walk_order_and_rest(const Song& song, int pattern_count) {
    std::vector<Visit> visits = walk_order(song, {pattern_count});
    // The count may come straight from a file, so it is held to the number of patterns a song has.
    for (int pattern = 0; pattern < std::min(pattern_count, engine::kPatterns); ++pattern) {
        if (!was_visited(visits, pattern)) visits.push_back({.pattern = pattern, .first = true});
    }
    return visits;
}

}  // namespace importers
