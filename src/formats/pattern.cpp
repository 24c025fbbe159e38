/*
 * Reads and writes a single pattern with its description, and puts a loaded one into a song. Old
 * versions go through the converters for whole songs and yield fewer tracks and lines; later ones
 * are unpacked straight into the current layout. The reader leaves the song alone: only
 * `put_pattern` changes it, guided by the extent noted in the `PatternFile`.
 */
#include "formats/pattern.hpp"

#include <algorithm>

#include "formats/container.hpp"
#include "formats/names.hpp"
#include "formats/old/events.hpp"

namespace formats {
namespace {

using namespace engine;

constexpr int kDescriptionVersion = 10;

struct Payload {
    Pattern events;
    base::BoundedString<kPatternDescriptionLength> description;
};
// The struct is packed and unpacked as raw bytes, so its layout is that of the file.
static_assert(sizeof(Payload) == 30'751);

// An old file holds a whole group, of which only the first pattern counts.
template <class Group>
bool unpack_first_pattern(const Container& file, Group& group) {
    // A failed unpacking counts as 0 bytes. A nine-track pattern needs 64 * 9 * 4 = 2304 bytes;
    // the group is not cleared beforehand, so nothing behind its first pattern may be used.
    return file.unpack(0, base::writable_bytes_of(group)).value_or(0) >= sizeof group.front();
}

Loaded<PatternFile> read_old_pattern(const Container& file) {
    PatternFile pattern = {.tracks = old_track_count(file.version), .lines = kOldLines};
    if (is_nine_track_version(file.version)) {
        tOLD_VARIABLE_DATA1 group;
        if (!unpack_first_pattern(file, group)) return LoadError::corrupted;
        // A lone pattern has no order list to follow later, so the switches start as false and
        // leave no marks.
        OldCarrierMode old_carrier_mode{};
        import_old_pattern(group.front(), pattern.events, old_carrier_mode, ModeSwitches::drop);
    } else {
        tOLD_VARIABLE_DATA2 group;
        if (!unpack_first_pattern(file, group)) return LoadError::corrupted;
        import_old_pattern(group.front(), pattern.events);
    }
    return pattern;
}

}  // namespace

Loaded<PatternFile> read_q9p(base::ByteView bytes) {
    const Loaded<Container> file = open_file(kQ9p, bytes);
    if (!file) return file.result();
    if (file->version <= kLastOldVersion) return read_old_pattern(*file);

    Payload payload{};
    // Version 9 stores the events alone. Its description stays empty, and `put_pattern` then makes
    // one from the path.
    const bool described = file->version >= kDescriptionVersion;
    if (!(described ? file->unpack_whole(0, payload) : file->unpack_whole(0, payload.events))) {
        return LoadError::corrupted;
    }
    return PatternFile{.events = payload.events, .description = payload.description.str()};
}

base::Bytes write_q9p(const tFIXED_SONGDATA& data, const tPATTERN_DATA& patterns, int pattern) {
    Payload payload = {.events = patterns[pattern]};
    payload.description = pattern_description(data, pattern);
    return pack_file(kQ9p, {}, {base::bytes_of(payload)});
}

void put_pattern(tFIXED_SONGDATA& data, tPATTERN_DATA& patterns, int pattern, const PatternFile& file,
                 std::string_view path) {
    for (int track = 1; track <= file.tracks; ++track) {
        std::copy_n(file.events[track].begin(), file.lines, patterns[pattern][track].begin());
    }
    set_pattern_description(data, pattern, file.description.empty() ? description_from_path(path) : file.description);
}

}  // namespace formats
