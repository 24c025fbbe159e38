// The question that a tool asks about one event after another while it rewrites the patterns.
#pragma once

#include <optional>
#include <string_view>

#include "tools/editing/scope.hpp"
#include "workspace/pattern_rewrite.hpp"
#include "workspace/views/pattern_view.hpp"

namespace tools {

// In the order of the buttons.
enum class Answer { change = 1, change_all, skip, skip_all, cancel };

struct QuestionTexts {
    std::string_view title;
    std::string_view finding;
    std::string_view change_buttons;  // for this event, and for all
};

// Holds the song still for as long as it lives, and then takes the cursor back to where it was.
class EventQuestion {
public:
    explicit EventQuestion(const QuestionTexts& texts) : texts_(texts) {}

    // Shows the event and asks, unless an earlier answer was for all. Only the first question can be cancelled, since
    // events may have changed by the second: from then on Esc skips, and once the window has been closed it skips all.
    Answer ask(const EventPlace& place);

private:
    QuestionTexts texts_;
    workspace::PatternRewrite rewrite_;
    workspace::PATTERN_position_preview preview_;
    std::optional<Answer> last_answer_;
};

}  // namespace tools
