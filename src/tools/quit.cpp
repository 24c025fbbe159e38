/*
 * Confirms the end of the program and reports the answer through the shared `quit_program` and
 * `current_key`. If the flag is already set, no question is asked and the key becomes Esc at once.
 */
#include "tools/quit.hpp"

#include <string>

#include "base/trace.hpp"
#include "engine/current_song.hpp"
#include "ui/dialog.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"

namespace tools {
namespace {

constexpr char kTitle[] = " SAiD THE MODULATOR TO THE CARRiER ";
constexpr char kQuotation[] = "\"EVERY NOTE MUST HAVE iTS RELEASE,$BUT NOBODY SAYS iT HAS TO BE NOW.\"$";
constexpr char kWarning[] = "~ALL UNSAVED SONG DATA WiLL BE LOST~$";
constexpr int kQuitButton = 1;
constexpr int kOoopsButton = 2;

// Unsaved work only adds its warning to the one question, and the safe answer becomes the default.
bool asks_to_quit() {
    if (engine::song_untouched) return ui::Dialog(kQuotation, "~Q~UiT$~O~OOPS$", kTitle).chose(kQuitButton);
    // The std::string is needed because two character arrays cannot be joined with +.
    return ui::Dialog(std::string(kQuotation) + kWarning, "~Q~UiT$~O~OOPS$", kTitle, kOoopsButton).chose(kQuitButton);
}

}  // namespace

void QUIT_request() {
    base::trace("ZNKVEXTN:QUIT_request");
    if (!ui::quit_program) {
        ui::end_close_request();
        ui::quit_program = asks_to_quit();
    }
    // Derived from the flag after the question, so the key and the flag cannot disagree.
    workspace::current_key = ui::quit_program ? ui::kEsc : ui::kEnter;
}

}  // namespace tools
