/*
 * Moves the notes of an area up or down by a number of semitones. The places of all notes that
 * take part are collected first, then each is read, changed and written back in that order. A note
 * that would leave the range is not moved: the user is asked whether to erase it.
 */
#include "tools/transpose.hpp"

#include <algorithm>

#include "base/trace.hpp"
#include "tools/editing/event_question.hpp"
#include "workspace/editing_state.hpp"

namespace tools {
namespace {

using engine::tCHUNK;

constexpr QuestionTexts kOverflow{" TRANSPOSE ", "NOTE OVERFLOW$", "~E~RASE$ERASE ~A~LL$"};

bool takes_part(const tCHUNK& event, tTRANSPOSE_TYPE filter) {
    // Empty events, key-offs and fixed notes have no pitch to move, so they are passed over
    // whatever the filter.
    const bool movable = event.note != 0 && event.note != engine::kKeyOff && !engine::is_fixed_note(event.note);
    return movable && (filter == ttTransposeAllIns || event.instrument == workspace::current_instrument);
}

}  // namespace

void transpose_custom_area(tTRANSPOSE_TYPE direction, tTRANSPOSE_TYPE filter, int first_pattern, int last_pattern,
                           const workspace::EventArea& area, int step) {
    base::trace("ZNKVEXTN:transpose_custom_area");
    const int interval = direction == ttTransposeUp ? step : -step;
    const auto overflows = [&](const EventPlace& place) {
        // Worked out as an int, so that a result below the lowest note shows: note 3 moved down by
        // 5 gives -2, which is less than 1.
        const int moved = place.get().note + interval;
        return direction == ttTransposeUp ? moved > engine::kHighestNote : moved < 1;
    };

    EventQuestion question(kOverflow);
    const std::vector<EventPlace> notes = find_events({first_pattern, last_pattern, area},
                                                      [&](const tCHUNK& event) { return takes_part(event, filter); });

    // The first overflow is asked about before any note moves, so that cancelling leaves the song as it was.
    const auto first_overflow = std::find_if(notes.begin(), notes.end(), overflows);
    // With no overflow the answer is never used, and `skip` merely lets the loop below go ahead.
    const Answer first_answer = first_overflow == notes.end() ? Answer::skip : question.ask(*first_overflow);
    if (first_answer == Answer::cancel) return;

    for (auto place = notes.begin(); place != notes.end(); ++place) {
        tCHUNK event = place->get();
        if (overflows(*place)) {
            // The first overflow has its answer already and must not be asked about twice.
            const Answer answer = place == first_overflow ? first_answer : question.ask(*place);
            if (answer != Answer::change && answer != Answer::change_all) continue;
            // Only the note and its instrument are cleared. The rest of the event is written back
            // as it was read.
            event.note = event.instrument = 0;
        } else {
            event.note += interval;
        }
        place->put(event);
    }
}

}  // namespace tools
