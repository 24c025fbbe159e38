// One of our own banks as a table with a line for each instrument, and what choosing a line takes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/instrument_pairs.hpp"
#include "engine/song.hpp"
#include "ui/menu.hpp"

namespace browsers {

// The columns that a table has besides the name and the voice.
struct BankColumns {
    bool registers = false;
    bool panning_and_tune = false;
    bool macros = false;
};

bool has_room_for_registers();
bool has_room_for_all_columns();

// Two lines. The last column is not padded.
std::vector<std::string> bank_titles(BankColumns columns);

// The first `count` entries. Each line begins with a free cell for the pair marker.
std::vector<std::string> bank_lines(const engine::tFIXED_SONGDATA& bank, int count, BankColumns columns);

// Draws the brackets that join the bank's pairs into a list of those lines.
void draw_pair_markers(const ui::ListMenu& list, const engine::tFIXED_SONGDATA& bank, const ui::MenuColors& colors);

struct PairChoice {
    engine::InstrumentPair from;  // in the bank
    int to;                       // the first of two instruments of the song
};

// For the Enter that has just chosen an entry; nothing if the entry goes to the current instrument alone. The chosen
// half of a pair lands on the current instrument, as far as the ends of the list allow. With Shift the song's pairs
// stay as they are, so a pair comes whole only in place of another.
std::optional<PairChoice> chosen_pair(const engine::tFIXED_SONGDATA& bank, int entry);

}  // namespace browsers
