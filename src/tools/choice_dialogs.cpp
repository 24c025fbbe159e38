#include "tools/choice_dialogs.hpp"

#include "base/scope.hpp"
#include "base/settings.hpp"
#include "base/trace.hpp"
#include "engine/current_song.hpp"
#include "engine/idle.hpp"
#include "tools/bpm_text.hpp"
#include "ui/dialog.hpp"
#include "ui/glyphs.hpp"
#include "workspace/attributes.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/views/status_display.hpp"

namespace tools {
namespace {

using base::colors;
using engine::songdata;
using workspace::on_dialog;

// At the right end of the dialog's bottom line, which is redrawn up to there since the number changes its length.
void draw_bpm_readout(const ui::Rect& box, int rows_per_beat) {
    const std::string readout = " ~ " + bpm_text(songdata.tempo, songdata.speed, rows_per_beat) + " ~`BPM `";
    const ui::Attr attr = colors.dialog_def_bckg + colors.dialog_input;
    ui::ShowC3Str(box.x1 + 2, box.y2,
                  ui::PadC2StrLeft(readout, box.x2 - box.x1 - 2, ui::glyph::kDoubleHorizontal) + ' ',
                  on_dialog(colors.dialog_border), attr, attr);
}

}  // namespace

void LINE_MARKING_SETUP() {
    base::trace("ZNKVEXTN:LINE_MARKING_SETUP");
    const base::ScopedValue outer_readout(engine::bpm_display_hook);

    ui::tDIALOG_SETTING setting{.all_enabled = true};
    setting.ext_proc = [](const ui::Rect& box, int rows_per_beat) {
        // The hook keeps the readout true while the global hotkeys tune the timer.
        engine::bpm_display_hook = [box, rows_per_beat] { draw_bpm_readout(box, rows_per_beat); };
        engine::bpm_display_hook();
    };
    const ui::DialogResult result =
        ui::Dialog("USE CURSOR KEYS OR DiRECTLY PRESS ~HOTKEY~ TO SETUP COUNTER$",
                   "~1~$~2~$~3~$~4~$~5~$~6~$~7~$~8~$~9~$10$11$12$13$14$15$16$", " LiNE MARKiNG SETUP (ROWS PER BEAT) ",
                   engine::rows_per_beat_setting, setting);
    if (result.button != engine::rows_per_beat_setting) engine::song_untouched = false;  // it is saved with the song
    engine::rows_per_beat_setting = result.button;
    workspace::show_bpm = false;
}

void OCTAVE_CONTROL() {
    base::trace("ZNKVEXTN:OCTAVE_CONTROL");
    const ui::DialogResult result =
        ui::Dialog("USE CURSOR KEYS OR DiRECTLY PRESS HOTKEY TO CHANGE OCTAVE$", "~1~$~2~$~3~$~4~$~5~$~6~$~7~$~8~$",
                   " OCTAVE CONTROL ", workspace::current_octave);
    workspace::current_octave = result.button;
}

}  // namespace tools
