// How the instrument list looks: its frames, the summary of the highlighted instrument, and the activity lamps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/menu.hpp"

namespace editors::instrument_list {

// The full window, or the reduced one that only asks for an instrument.
enum class Variant { full, reduced };

void draw_window(std::string_view title, Variant variant);

// Fills the left box and the bottom border; in the full window, the number in the title too.
void INSTRUMENT_CONTROL_page_refresh(int instrument, Variant variant);

std::vector<std::string> list_items();

// The list's place and look, with the bar on `start`.
ui::tMENU_SETTING list_setting(int start);

}  // namespace editors::instrument_list
