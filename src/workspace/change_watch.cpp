/*
 * Takes a checksum of the song when a watch opens and compares it with a new one when the watch
 * ends. An edit that was undone in between therefore counts as none.
 */
#include "workspace/change_watch.hpp"

#include <algorithm>
#include <vector>

#include "base/scope.hpp"
#include "engine/current_song.hpp"
#include "engine/instrument_pairs.hpp"

namespace workspace {
namespace {

using namespace engine;

std::vector<const ChangeWatch*> open_watches;

std::uint32_t fingerprint(ChangeWatch::Markers markers) {
    if (markers == ChangeWatch::Markers::watched) return calc_songdata_crc();

    // The markers are levelled only for the checksum: the names come back when this goes out of
    // scope, after the result has been worked out.
    const base::ScopedValue names(songdata.instrument_names);
    for (int instrument = 1; instrument <= kInstruments; ++instrument) {
        set_instrument_marker(songdata, instrument, kPlainMarker);
    }
    return calc_songdata_crc();
}

}  // namespace

ChangeWatch::ChangeWatch(Markers markers) : markers_(markers), crc_(fingerprint(markers)) {
    open_watches.push_back(this);
}

ChangeWatch::~ChangeWatch() {
    std::erase(open_watches, this);
    if (fingerprint(markers_) != crc_) song_untouched = false;
}

bool ChangeWatch::any_sees_change() {
    return std::any_of(open_watches.begin(), open_watches.end(),
                       [](const ChangeWatch* watch) { return fingerprint(watch->markers_) != watch->crc_; });
}

bool ChangeWatch::any_open() { return !open_watches.empty(); }

}  // namespace workspace
