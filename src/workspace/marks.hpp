// The marks of the instrument list and the pattern list. A mark is the first character of a name, so it is saved with
// the song. It hides the bracket that an instrument of a four-operator pair has in the same place.
#pragma once

#include <vector>

namespace workspace {

bool is_instrument_marked(int instrument);
void mark_instrument(int instrument);

// 0 if there is none.
int first_marked_instrument();
int second_marked_instrument();
int count_marked_instruments();

// Takes the marks off the two marked instruments; if there are not two, off the one that the list highlights.
void unmark_instruments();

bool is_pattern_marked(int pattern);
void mark_pattern(int pattern);
void unmark_pattern(int pattern);
std::vector<int> marked_patterns();
int count_marked_patterns();

}  // namespace workspace
