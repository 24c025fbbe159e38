/*
 * Splits a pattern's name into a head of 8 characters, which stays, and a tail of up to 33, which
 * can be read and replaced.
 */
#include "editors/patterns/pattern_names.hpp"

#include "base/strings.hpp"
#include "engine/current_song.hpp"

namespace editors {
namespace {

using engine::songdata;

constexpr int kHeadLength = 8;
constexpr int kTailLength = 33;

void write_tail(int pattern, std::string_view tail) {
    engine::Name& name = songdata.pattern_names[pattern];
    // A shorter head is padded to 8, so the tail begins at the ninth character even if the name
    // was empty.
    name = base::PadStrRight(base::substring(name.view(), 1, kHeadLength), kHeadLength).append(tail);
}

}  // namespace

std::string pattern_name_tail(int pattern) {
    return base::substring(songdata.pattern_names[pattern].view(), kHeadLength + 1, kTailLength);
}

void set_pattern_name_tail(int pattern, std::string_view tail) {
    write_tail(pattern, tail);
    engine::song_untouched = false;
}

void set_list_mark(int pattern, char mark) {
    // Replaces the ninth character and keeps the rest from the tenth on.
    write_tail(pattern, mark + base::substring(songdata.pattern_names[pattern].view(), kHeadLength + 2));
}

}  // namespace editors
