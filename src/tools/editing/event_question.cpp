#include "tools/editing/event_question.hpp"

#include <string>

#include "base/strings.hpp"
#include "ui/dialog.hpp"
#include "ui/keyboard.hpp"

namespace tools {
namespace {

// Where Esc would answer every question that is left, as it does once the window has been closed, they are all skipped
// at once.
Answer skip_after_esc() { return ui::every_read_gives_esc() ? Answer::skip_all : Answer::skip; }

}  // namespace

Answer EventQuestion::ask(const EventPlace& place) {
    if (last_answer_ == Answer::change_all || last_answer_ == Answer::skip_all) return *last_answer_;
    const bool first = !last_answer_;

    const std::string text = "PATTERN #" + base::byte2hex(place.pattern) + ", LiNE #" + base::byte2hex(place.line) +
                             ", TRACK #" + base::Num2Str(place.track) + '$' + std::string(texts_.finding);
    const std::string buttons =
        std::string(texts_.change_buttons) + "~S~KiP$S~K~iP ALL$" + (first ? "~C~ANCEL$" : "CANCEL$");

    preview_.show(place.track, place.line, place.pattern);
    ui::keyboard_reset_buffer();
    const ui::DialogResult result = ui::Dialog(text, buttons, texts_.title);

    const Answer answer = result.cancelled() ? Answer::cancel : static_cast<Answer>(result.button);
    last_answer_ = answer == Answer::cancel && !first ? skip_after_esc() : answer;
    return *last_answer_;
}

}  // namespace tools
