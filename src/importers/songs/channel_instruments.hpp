// CFF, HSC and MTK events have no instrument column: a channel starts with the instrument of its own number and keeps
// one until a command changes it. Our events need the numbers written out.
#pragma once

#include "importers/songs/conversion.hpp"

namespace importers {

// What a change of instrument is converted to, beside the new number.
inline constexpr Command kInstrumentChange = command(Switch::reset_volume);

// The note of a note byte, a semitone higher with `fix_c_note_bug`; none for a byte that is no note.
std::uint8_t import_channel_note(int note_byte, const ImportOptions& options);

// Follows the channels' instruments through the visits. A pattern gets those that are current on its first one.
void write_channel_instruments(Song& song, const std::vector<Visit>& visits, const ImportOptions& options);

}  // namespace importers
