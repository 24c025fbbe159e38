// The columns in which the browsers show an instrument. Each text has the same width whatever it says.
#pragma once

#include <string>
#include <string_view>

#include "engine/song.hpp"
#include "ui/menu.hpp"

namespace browsers {

/// The five registers of the two operators, the carrier's first, and then C0h.
inline constexpr int kRegisterColumnsWidth = 27;
std::string register_titles();
std::string register_columns(const engine::tFM_INST_DATA& fm_data);

inline constexpr int kPanningColumnWidth = 7;
std::string panning_title();
std::string panning_column(const engine::tZENKOVRA_INS& instrument);

inline constexpr int kFineTuneColumnWidth = 6;
std::string fine_tune_column(const engine::tZENKOVRA_INS& instrument);

inline constexpr int kVoiceColumnWidth = 7;
std::string voice_column(const engine::tZENKOVRA_INS& instrument);

/// "BD", "SD", "TT", "TC" or "HH"; empty for an instrument that is no drum.
std::string drum_initials(const engine::tZENKOVRA_INS& instrument);

/// A name from a file, without the characters that are symbols or markup here.
std::string shown_name(std::string_view name);

/// A cell for the pair marker, the entry's label between two "~", and its description.
inline constexpr int kNameColumnWidth = 44;  // in cells
std::string name_column(const engine::tFIXED_SONGDATA& bank, int entry);

/// Draws the brackets that join a bank's pairs into the first column of a list of its entries.
void draw_pair_markers(const ui::ListMenu& list, const engine::tFIXED_SONGDATA& bank, const ui::MenuColors& colors);

}  // namespace browsers
