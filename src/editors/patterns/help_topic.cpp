/*
 * Chooses the help page by what is going on, in a fixed order of precedence: the recorder, then a
 * marked block, then the effect under the cursor, and last the general pages.
 */
#include "editors/patterns/help_topic.hpp"

#include "engine/current_song.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "workspace/marked_block.hpp"
#include "workspace/recorder_state.hpp"

namespace editors {
namespace {

using namespace engine;
using namespace workspace;

std::string_view effect_topic(Command command) {
    if (command.effect <= Effect::set_waveform) return "effects_page1";
    if (command.effect < Effect::extended) return "effects_page2";
    // These must be picked out before the switch below, which looks at the effect code alone and
    // would send them to another page.
    if (command.is(Extended::switches) || command.is(Extended::switches2)) return "effects_page4";
    switch (command.effect) {
    case Effect::extended: return "effects_page3";
    case Effect::set_fm_field: return "effects_page5";
    case Effect::extended2: return "effects_page6";
    default: return "effects_page7";
    }
}

}  // namespace

std::string_view pattern_editor_help_topic() {
    if (note_recorder) return "note_recorder";
    if (block_marking) return "block_operations";

    const tCHUNK event = get_chunk(current_pattern, current_line, cursor_track());
    if (cursor_field() == Field::effect1) return effect_topic(event.commands[1]);
    if (cursor_field() == Field::effect2) return effect_topic(event.commands[2]);
    // Reached only outside the effect columns; `debug_play_mode` counts here only while the song
    // is stopped.
    return debug_play_mode && play_status == isStopped ? "midiboard" : "pattern_editor";
}

}  // namespace editors
