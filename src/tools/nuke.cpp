/*
 * Asks which part of the song to clear, and clears it. NUKE shows the dialog, looks the pressed
 * button up in a table, has the question about unsaved changes name that entry's subject, and then
 * calls its clear function. The clear functions also reset markers, list positions or undo steps
 * that belong to the data. After a partial clear NUKE marks the song as changed and redraws the
 * views.
 */
#include "tools/nuke.hpp"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "base/bytes.hpp"
#include "base/settings.hpp"
#include "base/trace.hpp"
#include "engine/clock.hpp"
#include "engine/current_song.hpp"
#include "engine/instrument_pairs.hpp"
#include "engine/playback.hpp"
#include "tools/files/song_files.hpp"
#include "tools/remembered_state.hpp"
#include "tools/unsaved_changes.hpp"
#include "ui/dialog.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/macro_editor_state.hpp"
#include "workspace/undo.hpp"
#include "workspace/views/pattern_view.hpp"

namespace tools {
namespace {

using namespace engine;
using namespace workspace;

constexpr char kQuestion[] = "SO YOU THiNK iT REALLY SUCKS, DON'T YOU?$WHAT DO YOU WANT TO BE NUKED?$";
constexpr char kButtons[] = "~O~RDER$~P~ATTERNS$iNSTR [$~N~AMES$~R~EGS$~M~ACROS$]$ARP/~V~iB$~A~LL$";

// The two that are missing only frame the instruments' group.
enum Button { kOrder = 1, kPatternData = 2, kNames = 4, kRegisters = 5, kMacros = 6, kArpVib = 8, kAll = 9 };

constexpr char kTitle[] = " NUKE'M ";

// Lives on between calls, so the dialog opens on the button that was chosen last.
int last_choice = kOrder;

// Names fall back to their numbered prefixes rather than to nothing. The undo steps go too, since
// they belong to patterns that are no longer there.
void clear_patterns() {
    base::zero(pattern_data);
    for (int p = 0; p < kPatterns; ++p) songdata.pattern_names[p] = pattern_name_prefix(p);
    pattern_list_pos = 1;
    undo_drop();
}

void clear_instrument_names() {
    for (int i = 1; i <= kInstruments; ++i) set_instrument_description(songdata, i, "");
}

void clear_instrument_registers() {
    base::zero(songdata.instruments);
    base::zero(songdata.ins_4op_flags);
    update_4op_markers(songdata);
}

void clear_fm_macros() {
    base::zero(songdata.fmreg_tables);
    reset_fm_macro_positions();
}

void clear_arp_vib_macros() {
    base::zero(songdata.arp_vib_tables);
    reset_arp_vib_macro_positions();
}

// Playback is faded out and stopped first, before init_songdata replaces the data that it plays
// from.
void start_new_song() {
    fade_out_playback();
    stop_playing();
    tempo = base::config.init_tempo;
    speed = base::config.init_speed;
    rows_per_beat_setting = kDefaultRowsPerBeat;
    init_songdata();
    load_song_timing();
    forget_song_path();
    reset_remembered_state();
    POSITIONS_reset();
}

// What each choice takes away, as the question before unsaved changes names it.
struct Part {
    Button button;
    std::string_view subject;
    void (*clear)();
};

// A lambda that captures nothing converts to the plain function pointer in Part; one with captures
// would not compile here.
constexpr Part kParts[] = {
    {kOrder, "PATTERN ORDER", [] { songdata.pattern_order.fill(kOrderJump); }},
    {kPatternData, "PATTERN", clear_patterns},
    {kNames, "iNSTRUMENT NAME", clear_instrument_names},
    {kRegisters, "iNSTRUMENT REGiSTER", clear_instrument_registers},
    {kMacros, "FM-REGiSTER MACRO", clear_fm_macros},
    {kArpVib, "ARPEGGiO/ViBRATO MACRO", clear_arp_vib_macros},
    {kAll, "SONG", start_new_song},
};

// Nothing for a button without a hotkey, which typing "~" picks.
const Part* part_of(int button) {
    // For example, 8 finds the entry for the arpeggio and vibrato macros, while 3 and 7, the
    // group's frame, find none.
    const auto part = std::find_if(std::begin(kParts), std::end(kParts),
                                   [&](const Part& candidate) { return candidate.button == button; });
    return part == std::end(kParts) ? nullptr : part;
}

}  // namespace

void NUKE() {
    base::trace("ZNKVEXTN:NUKE");
    const ui::DialogResult answer = ui::Dialog(kQuestion, kButtons, kTitle, last_choice);
    last_choice = answer.button;
    if (answer.cancelled()) return;

    // Every part is gone at once and for good.
    const Part* part = part_of(answer.button);
    // The null test must come first: it keeps the subject from being read through a null pointer,
    // and no second question appears for a frame button.
    if (!part || !may_lose_unsaved_changes(part->subject, kTitle)) return;
    part->clear();
    if (part->button == kAll) return;  // a new song, untouched and drawn afresh
    // QUIT_request reads this flag to decide whether to add its warning.
    song_untouched = false;
    refresh_views();
}

}  // namespace tools
