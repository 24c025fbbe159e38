/*
 * Maintains the song's list of four-operator pairs and the marker characters that lead the
 * instrument names. `add_4op_flag` and `remove_4op_flag` change the list alone, so
 * `update_4op_markers` has to run afterwards for the names to agree with it.
 */
#include "engine/instrument_pairs.hpp"

#include <algorithm>
#include <span>
#include <string>

namespace engine {
namespace {

template <class List>
auto entries(List& list) {
    // The stored count is a byte and can exceed the 128 slots, so it is bounded here for every
    // reader.
    return std::span(list.pairs.begin(), std::min<int>(list.count, kMaxFourOpPairs));
}

}  // namespace

bool is_4op_pair_start(const tFIXED_SONGDATA& song, int instrument) {
    const auto firsts = entries(song.ins_4op_flags);
    return instrument >= 1 && instrument < kInstruments &&
           std::find(firsts.begin(), firsts.end(), instrument) != firsts.end();
}

std::optional<InstrumentPair> get_4op_pair_of(const tFIXED_SONGDATA& song, int instrument) {
    // With 5 in the list, 6 fails as a first and then matches through 5. For instrument 1 the
    // second try is 0, which `is_4op_pair_start` refuses.
    for (const int first : {instrument, instrument - 1}) {
        if (is_4op_pair_start(song, first)) return InstrumentPair{first, first + 1};
    }
    return std::nullopt;
}

void remove_4op_flag(tFIXED_SONGDATA& song, int first) {
    const auto firsts = entries(song.ins_4op_flags);
    // The entries that stay close up in their old order; duplicates of `first` go too, and a count
    // above 128 comes down.
    song.ins_4op_flags.count = std::remove(firsts.begin(), firsts.end(), first) - firsts.begin();
}

void add_4op_flag(tFIXED_SONGDATA& song, int first) {
    if (first < 1 || first >= kInstruments) return;
    // A pair starting at either neighbour would share an instrument with this one: adding 4 to the
    // list 3, 7 drops 3 and, once sorted, leaves 4, 7.
    for (const int overlapping : {first - 1, first, first + 1}) remove_4op_flag(song, overlapping);

    tINS_4OP_FLAGS& list = song.ins_4op_flags;
    if (list.count == kMaxFourOpPairs) return;
    list.pairs[++list.count] = first;
    const auto firsts = entries(list);
    std::sort(firsts.begin(), firsts.end());
}

char instrument_marker(const tFIXED_SONGDATA& song, int instrument) {
    const Name& name = song.instrument_names[instrument];
    return name.empty() ? kPlainMarker : name.view().front();
}

void set_instrument_marker(tFIXED_SONGDATA& song, int instrument, char marker) {
    // This also keeps an unnamed instrument unnamed when the plain marker is asked for.
    if (marker == instrument_marker(song, instrument)) return;
    Name& name = song.instrument_names[instrument];
    std::string text = name.empty() ? instrument_name_prefix(instrument) : name.str();
    text.front() = marker;
    name = text;
}

void update_4op_markers(tFIXED_SONGDATA& song) {
    for (int instrument = 1; instrument <= kInstruments; ++instrument) {
        const char marker = instrument_marker(song, instrument);
        // A name that begins with any other character keeps it, even in a pair.
        if (marker != kPlainMarker && marker != kPairFirstMarker && marker != kPairSecondMarker) continue;

        char wanted = kPlainMarker;
        if (const auto pair = get_4op_pair_of(song, instrument)) {
            wanted = pair->first == instrument ? kPairFirstMarker : kPairSecondMarker;
        }
        set_instrument_marker(song, instrument, wanted);
    }
}

}  // namespace engine
