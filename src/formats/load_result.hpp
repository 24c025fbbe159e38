// What came of reading a file. Readers and importers only report: the tracker turns the result into a dialog and its
// load flag, the player into a line on the console.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace formats {

enum class LoadError : std::uint8_t {
    none,
    disk_error,  // the file could not be read at all; found by whoever opens it, never by a reader
    corrupted,
    unknown_version,
    unknown_type,
    crc_failed,
    decompression_failed,
};

// The dialog text of an error, its lines ended by "$". Empty for `none`.
std::string_view message_of(LoadError error);

// How far a reader came. Each stage includes the ones before it.
enum class LoadStage : std::uint8_t {
    foreign,     // not a file of this format: the player goes on to its next reader
    recognised,  // of this format, but nothing has been disturbed: the song plays on
    accepted,    // the header is good: playback stops, but the old song stays
    replacing,   // the old song counts as lost: the reader's song takes its place, complete or not
};

// The kinds of module, in the order of the player's names for them.
enum class ModuleFormat : std::uint8_t {
    none,
    early_module,  // versions 1 to 4
    module,
    early_tiny_module,  // versions 1 to 4
    tiny_module,
    amusic,
    xms_tracker,
    boom_tracker,
    digital_fm,
    hsc,
    mtk,
    rad,
    scream_tracker,
    fm_kingtracker,
    sat,
    sa2,
};

// The tracker's `load_flag`.
enum class LoadFlag : std::uint8_t { song_lost = 0, loaded = 1, untouched = 0xFF };

// The outcome of reading a whole song.
struct [[nodiscard]] LoadResult {
    LoadError error = LoadError::none;
    LoadStage stage = LoadStage::foreign;
    ModuleFormat format = ModuleFormat::none;  // known on success only
    int lowered_speedup = 0;  // the file's macro speed-up, if the timer cannot serve it and the song got a lower one

    static constexpr LoadResult loaded(ModuleFormat format) { return {LoadError::none, LoadStage::replacing, format}; }
    static constexpr LoadResult not_this_format(LoadError error = LoadError::corrupted) { return {error}; }
    static constexpr LoadResult failed(LoadError error, LoadStage stage) { return {error, stage}; }

    constexpr bool ok() const { return error == LoadError::none; }
    constexpr bool recognised() const { return stage >= LoadStage::recognised; }
    constexpr bool stops_playback() const { return stage >= LoadStage::accepted; }
    constexpr bool replaces_song() const { return stage == LoadStage::replacing; }

    constexpr LoadFlag load_flag() const {
        if (ok()) return LoadFlag::loaded;
        return replaces_song() ? LoadFlag::song_lost : LoadFlag::untouched;
    }

    friend constexpr bool operator==(const LoadResult&, const LoadResult&) = default;
};

// The outcome of reading something smaller than a song: a value, or the reason why there is none.
template <class T>
class [[nodiscard]] Loaded {
public:
    Loaded(T value) : value_(std::move(value)) {}
    Loaded(LoadResult failure) : result_(failure) {}
    Loaded(LoadError error) : result_(LoadResult::failed(error, LoadStage::accepted)) {}

    explicit operator bool() const { return result_.ok(); }
    LoadError error() const { return result_.error; }
    LoadResult result() const { return result_; }

    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T value_{};
    LoadResult result_ = {LoadError::none, LoadStage::accepted};
};

}  // namespace formats
