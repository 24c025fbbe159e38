#include "tools/quit.hpp"

#include "base/trace.hpp"
#include "ui/dialog.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"

namespace tools {
namespace {

constexpr char kTitle[] = " SAiD THE MODULATOR TO THE CARRiER ";
constexpr char kQuotation[] = "\"EVERY NOTE MUST HAVE iTS RELEASE,$BUT NOBODY SAYS iT HAS TO BE NOW.\"$";
constexpr int kQuitButton = 1;

}  // namespace

void QUIT_request() {
    base::trace("ZNKVEXTN:QUIT_request");
    if (!ui::quit_program) {
        ui::end_close_request();
        ui::quit_program = ui::Dialog(kQuotation, "~Q~UiT$~O~OOPS$", kTitle).chose(kQuitButton);
    }
    workspace::current_key = ui::quit_program ? ui::kEsc : ui::kEnter;
}

}  // namespace tools
