/*
 * Puts the editor's lasting state back to its start for a new song, partly by direct assignment
 * and partly through the reset functions of the tools that keep their choices to themselves.
 */
#include "tools/remembered_state.hpp"

#include "engine/tracks.hpp"
#include "tools/rearrange.hpp"
#include "tools/remap.hpp"
#include "tools/replace.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/macro_editor_state.hpp"
#include "workspace/position_bank.hpp"
#include "workspace/recorder_state.hpp"

namespace tools {

using namespace workspace;

void reset_remembered_state() {
    engine::tracks.channel_on.fill(true);
    note_recorder = false;
    record_track_first = record_track_count = 1;
    current_instrument = pattern_list_pos = 1;

    reset_remap_choices();
    reset_replacement();
    reset_track_arrangement();
    reset_fm_macro_positions();
    reset_arp_vib_macro_positions();
    for (const char* window :
         {"?instrument_editor?", "?message_board?", "?replace_window?", "?song_variables_window?"}) {
        reset_bank_positions(window);
    }
    // SONG_VARIABLES takes any value but 0 here as the volume box, so 0 is passed explicitly.
    reset_bank_positions("?song_variables_window?pos_4op", 0);
}

}  // namespace tools
