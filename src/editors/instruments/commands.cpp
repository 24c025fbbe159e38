/*
 * Turns keys of the instrument windows into changes of the current instrument's voice, its pairing
 * and the operator switches, and wraps the loading and saving of files. operator_count decides
 * which operator digits have an effect, and the pair flags in the song decide whether a voice can
 * be set. The switches belong to the caller, which passes them in with each key.
 */
#include "editors/instruments/commands.hpp"

#include <algorithm>

#include "base/scope.hpp"
#include "base/strings.hpp"
#include "engine/current_song.hpp"
#include "engine/instrument_pairs.hpp"
#include "engine/voice.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/file_state.hpp"
#include "workspace/instrument_pair.hpp"

namespace editors {
namespace {

using namespace engine;
using namespace workspace;

void toggle_pairing() {
    // The last instrument has no successor, so there the pair is made of the last two.
    const int first = std::min(current_instrument, kInstruments - 1);
    // Done for parting as well as for pairing, so both halves lose a drum voice either way.
    make_pair_melodic(first);
    if (is_4op_pair_start(songdata, first)) {
        remove_4op_flag(songdata, first);
    } else {
        add_4op_flag(songdata, first);
    }
    update_4op_markers(songdata);
}

void set_voice(PercussionVoice voice) {
    // A pair's first half ignores the voice letters, M included.
    if (!is_4op_pair_start(songdata, current_instrument)) songdata.instruments[current_instrument].perc_voice = voice;
}

// The last one stays on.
void toggle_operator(OperatorSwitches& enabled, int n) {
    enabled[n] = !enabled[n];
    if (std::count(enabled.begin(), enabled.begin() + operator_count(), true) == 0) enabled[n] = true;
}

void press_operator_digit(OperatorSwitches& enabled, int n) {
    // On a voice of two operators, Alt+3 and Alt+4 do nothing; on a drum of one, no digit from 1
    // to 4 does.
    if (operator_count() == 1 || n > operator_count()) return;
    if (ui::shift_pressed()) return toggle_operator(enabled, n);
    enabled.fill(false);
    enabled[n] = true;
}

}  // namespace

int operator_count() {
    // Tested first, so a drum of one operator gives 1 before a pair is looked for.
    if (has_single_operator(songdata.instruments[current_instrument])) return 1;
    return get_4op_pair() ? 4 : 2;
}

void handle_operator_key(ui::Key key, OperatorSwitches& enabled) {
    switch (key) {
    case ui::kAlt1: press_operator_digit(enabled, 1); break;
    case ui::kAlt2: press_operator_digit(enabled, 2); break;
    case ui::kAlt3: press_operator_digit(enabled, 3); break;
    case ui::kAlt4: press_operator_digit(enabled, 4); break;
    case ui::kAlt0: enabled = kAllOperators; break;
    }
}

void handle_voice_key(ui::Key key) {
    if (!ui::shift_pressed()) return;
    switch (base::to_upper(ui::character_of(key))) {
    case 'O': toggle_pairing(); break;
    case 'M': set_voice(kMelodic); break;
    case 'B': set_voice(kBassDrum); break;
    case 'S': set_voice(kSnareDrum); break;
    case 'T': set_voice(kTomTom); break;
    case 'C': set_voice(kTopCymbal); break;
    case 'H': set_voice(kHiHat); break;
    }
}

void make_pair_melodic(int first) {
    for (const int half : {first, first + 1}) songdata.instruments[half].perc_voice = kMelodic;
}

void open_instrument_file(tools::WholeBank whole_bank, FileChoice choice) {
    // The earlier value returns at the end of the scope, after the current instrument has been
    // applied again.
    const base::ScopedValue quick(quick_file_command, choice == FileChoice::last_file);
    tools::FILE_open(tools::kInstrumentMasks, whole_bank);
    reapply_current_instrument();
}

void save_instrument_file(std::string_view extension) {
    const base::ScopedValue quick(quick_file_command, false);
    tools::FILE_save(extension);
}

}  // namespace editors
