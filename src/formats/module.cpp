/*
 * Reads a module file into an empty song and writes a song back as one. After the container is
 * opened, its version picks the path: current records are unpacked straight over the song, old
 * ones go through a record of their own and an importer. Both paths end in finish_song, whose
 * result is the answer. Writing works on a copy of the record, strips the labels and packs it in
 * front of the pattern groups.
 */
#include "formats/module.hpp"

#include "base/strings.hpp"
#include "formats/container.hpp"
#include "formats/names.hpp"
#include "formats/old/song.hpp"
#include "formats/pattern_groups.hpp"
#include "formats/song_setup.hpp"

namespace formats {
namespace {

using namespace engine;

constexpr int kRecordBlock = 0;

constexpr int kBarePatternNamesVersion = 11;  // before it, pattern names were stored with their labels

// The counterpart of add_labels. Reading uses it to bring the empty song's names into the bare
// form that files have.
void remove_labels(tFIXED_SONGDATA& data) {
    data.instrument_names = instrument_descriptions(data);
    for (int p = 0; p < kPatterns; ++p) data.pattern_names[p] = pattern_description(data, p);
}

void add_labels(tFIXED_SONGDATA& data, int version) {
    for (int i = 1; i <= kInstruments; ++i) {
        Name& name = data.instrument_names[i];
        name = instrument_name_prefix(i) + base::substring(name.view(), 1, kInstrumentDescriptionLength);
    }
    // Positions count from 1, so starting at kPatternPrefixLength + 1 skips exactly the stored
    // label.
    const int first = version >= kBarePatternNamesVersion ? 1 : kPatternPrefixLength + 1;
    for (int p = 0; p < kPatterns; ++p) {
        Name& name = data.pattern_names[p];
        name = pattern_name_prefix(p) + base::substring(name.view(), first, kPatternDescriptionLength);
    }
}

bool read_song(const Container& file, Song& song) {
    // The record has grown at its end over the versions. Names that a short one doesn't reach must not be labelled
    // twice.
    remove_labels(song.data);
    // Must come between removing and adding labels, as it overwrites the names with the file's
    // own.
    if (!file.unpack_over(kRecordBlock, song.data)) return false;
    add_labels(song.data, file.version);
    if (file.version < kTrackLocksVersion) apply_song_lock_flags(song.data);
    return unpack_pattern_groups(file, song.patterns);
}

bool read_old_song(const Container& file, const ModuleOptions& options, Song& song) {
    tOLD_FIXED_SONGDATA old_songdata = init_old_songdata();
    // The record has to be unpacked before the import reads it; what a short one does not cover
    // keeps its initial values.
    return file.unpack_over(kRecordBlock, old_songdata) &&
           import_old_song(old_songdata, file, options.adjust_tracks, song);
}

}  // namespace

LoadResult read_q9m(base::ByteView bytes, const ModuleOptions& options, Song& song) {
    Loaded<Container> file = open_file(kQ9m, bytes);
    if (!file) return file.result();
    file->progress = options.progress;

    const bool good = file->version > kLastOldVersion ? read_song(*file, song) : read_old_song(*file, options, song);
    if (!good) return LoadResult::failed(LoadError::corrupted, LoadStage::accepted);
    return finish_song(song.data,
                       is_nine_track_version(file->version) ? ModuleFormat::early_module : ModuleFormat::module);
}

base::Bytes write_q9m(const tFIXED_SONGDATA& data, const tPATTERN_DATA& patterns, const ProgressCallback& progress) {
    // Assigning a text clears what earlier, longer ones left behind it, so none of that gets into the file.
    const auto record = std::make_unique<tFIXED_SONGDATA>(data);
    record->song_name = data.song_name.view();
    record->composer = data.composer.view();
    remove_labels(*record);

    // One byte wide, because its bytes become the field that pattern_count() reads back.
    const auto count = static_cast<std::uint8_t>(stored_pattern_count(patterns));
    // Rounds up to whole groups: if a group held 8 patterns, a count of 9 would give (9 + 7) / 8 *
    // 8 = 16.
    const int in_whole_groups = (count + kPatternsPerGroup - 1) / kPatternsPerGroup * kPatternsPerGroup;
    std::vector<base::ByteView> blocks = {base::bytes_of(*record)};
    append_pattern_groups(blocks, patterns, in_whole_groups);
    return pack_file(kQ9m, base::bytes_of(count), blocks, progress);
}

}  // namespace formats
