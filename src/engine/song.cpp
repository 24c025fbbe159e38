/*
 * Fills a song record with its defaults and looks after the two-part names of instruments and
 * patterns. Such a name is a label of fixed length followed by the description. `clear_songdata`
 * writes the bare labels, the getters read from just behind them, and the setters replace only
 * what follows.
 */
#include "engine/song.hpp"

#include "base/bytes.hpp"
#include "base/settings.hpp"
#include "base/strings.hpp"

namespace engine {
namespace {

constexpr char kLabelEnd = '\xF7';

void set_description(Name& name, int prefix_length, std::string_view description) {
    // A label that is too short is padded, so the description still starts where the getters look
    // for it.
    name = base::PadStrRight(base::substring(name.view(), 1, prefix_length), prefix_length).append(description);
}

}  // namespace

// The length must equal `kInstrumentPrefixLength`: 5 characters, 2 hex digits, the end mark and a
// space make 9.
std::string instrument_name_prefix(int instrument) { return " iNS_" + base::byte2hex(instrument) + kLabelEnd + ' '; }
std::string pattern_name_prefix(int pattern) { return " PAT_" + base::byte2hex(pattern) + "  " + kLabelEnd + ' '; }

std::string instrument_description(const tFIXED_SONGDATA& data, int instrument) {
    return base::substring(data.instrument_names[instrument].view(), kInstrumentPrefixLength + 1);
}

std::string pattern_description(const tFIXED_SONGDATA& data, int pattern) {
    return base::substring(data.pattern_names[pattern].view(), kPatternPrefixLength + 1);
}

void set_instrument_description(tFIXED_SONGDATA& data, int instrument, std::string_view description) {
    set_description(data.instrument_names[instrument], kInstrumentPrefixLength, description);
}

void set_pattern_description(tFIXED_SONGDATA& data, int pattern, std::string_view description) {
    set_description(data.pattern_names[pattern], kPatternPrefixLength, description);
}

void clear_songdata(tFIXED_SONGDATA& data) {
    using base::config;
    base::zero(data);
    // Each entry becomes a jump to entry 0, so the empty song has no order that plays, and
    // `calc_following_order` finds none.
    data.pattern_order.fill(kOrderJump);
    data.tempo = config.init_tempo;
    data.speed = config.init_speed;
    data.macro_speedup = config.init_macro_speedup;
    data.patt_len = config.patt_len;
    data.nm_tracks = config.nm_tracks;
    data.rows_per_beat = kDefaultRowsPerBeat;
    song_flag::kPercussion.set(data.song_flags, config.nm_tracks > kMelodicTracks);
    for (int i = 1; i <= kInstruments; ++i) data.instrument_names[i] = instrument_name_prefix(i);
    for (int p = 0; p < kPatterns; ++p) data.pattern_names[p] = pattern_name_prefix(p);
}

std::unique_ptr<Song> make_empty_song() {
    // Value-initialization zeroes the events too, which `clear_songdata` does not touch.
    auto song = std::make_unique<Song>();
    clear_songdata(song->data);
    return song;
}

}  // namespace engine
