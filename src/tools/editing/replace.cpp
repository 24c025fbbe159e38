/*
 * Rewrites the events that match one mask by means of another, asking about each if the prompt is
 * on.
 */
#include "tools/replace.hpp"

#include "base/trace.hpp"
#include "tools/editing/event_question.hpp"
#include "tools/editing/replace_window.hpp"

namespace tools {
namespace {

constexpr QuestionTexts kFound{" REPLACE ", "FOUND OCCURENCE$", "~R~EPLACE$REPLACE ~A~LL$"};

Replacement replacement;

// Events that the replacement would leave as they are get no question.
bool would_change(const engine::tCHUNK& event) {
    return replacement.find.matches(event) && replacement.replace.applied_to(event) != event;
}

void replace_events() {
    EventQuestion question(kFound);
    for (const EventPlace& place : find_events(reach_of(replacement.scopes.chosen()), would_change)) {
        const Answer answer = replacement.prompt ? question.ask(place) : Answer::change;
        // Ends the whole run; events already changed stay changed.
        if (answer == Answer::skip_all || answer == Answer::cancel) return;
        if (answer != Answer::skip) place.put(replacement.replace.applied_to(place.get()));
    }
}

}  // namespace

void REPLACE() {
    base::trace("ZNKVEXTN:REPLACE");
    if (edit_replacement(replacement)) replace_events();
    workspace::refresh_views();
}

void reset_replacement() { replacement = {}; }

}  // namespace tools
