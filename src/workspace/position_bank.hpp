// Remembers list and cursor positions by name, so that a window or a browsed file reopens where it was left.
//
// A key is a file's path or "?window", followed by "?value". Case and blanks at its ends do not count. The tag tells
// apart the states of one key, such as the sizes that a bank has had. Beyond 1,000 entries the oldest is forgotten.
#pragma once

#include <string_view>

namespace workspace {

// Matches the key's first entry, whatever tag that has.
inline constexpr int kAnyTag = -1;

// Stands for the path when a macro browser shows the song's own tables.
inline constexpr std::string_view kInternalInstrumentData = "?internal_instrument_data";

// 0 if nothing is stored.
int get_bank_position(std::string_view key, int tag = kAnyTag);
void add_bank_position(std::string_view key, int tag, int position);

// Overwrites the stored positions whose keys begin with the prefix. It adds none, so it pushes nothing out.
void reset_bank_positions(std::string_view prefix, int position = 1);

}  // namespace workspace
