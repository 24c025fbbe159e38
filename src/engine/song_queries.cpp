/*
 * Answers questions about a song by scanning its order list, patterns and instruments, changing
 * none of them. Walks along the order list are bounded, since its jumps may form a cycle.
 * `calc_following_order` resolves jumps to an entry that holds a pattern, and `calc_pattern_pos`
 * steps through the song with it.
 */
#include "engine/song_queries.hpp"

#include <algorithm>
#include <array>

#include "base/bytes.hpp"
#include "base/trace.hpp"
#include "engine/clock.hpp"

namespace engine {

int count_order(const tFIXED_SONGDATA& song) {
    std::array<bool, kOrderEntries> jump_taken{};
    int last_target = 0;
    int furthest_jump = 0;
    int order = 0;
    for (; order < kOrderEntries; ++order) {
        const int entry = song.pattern_order[order];
        if (!is_order_jump(entry)) continue;
        const int target = entry - kOrderJump;
        // A jump to the start, or to the same target as the jump before, ends the song: with
        // patterns in entries 0 to 2 and 80h in entry 3, the count is 3.
        if (target == 0 || target == last_target) break;
        if (jump_taken[order]) return furthest_jump;  // several jumps that lead to one another
        jump_taken[order] = true;
        furthest_jump = std::max(furthest_jump, order);
        order = last_target = target;
    }
    return order;
}

int count_patterns(const tPATTERN_DATA& patterns) {
    // Counting down from the end keeps empty patterns that lie between used ones: if only 0 and 5
    // hold data, the result is 6.
    int count = kPatterns;
    while (count > 0 && base::is_data_empty(patterns[count - 1])) --count;
    return count;
}

int count_instruments(const tFIXED_SONGDATA& song) {
    int count = kInstruments;
    while (count > 0 && base::is_data_empty(song.instruments[count])) --count;
    return count;
}

std::optional<int> calc_following_order(int order, const tFIXED_SONGDATA& song) {
    // A chain of more jumps than there are entries must be a cycle. An `order` past the end also
    // yields nothing, which lets `calc_pattern_pos` pass the last entry plus one.
    for (int jumps = 0; jumps < kOrderEntries && order < kOrderEntries; ++jumps) {
        const int entry = song.pattern_order[order];
        if (!is_order_jump(entry)) return order;
        order = entry - kOrderJump;
    }
    return std::nullopt;
}

std::optional<int> calc_pattern_pos(int pattern, const tFIXED_SONGDATA& song) {
    base::trace("ZNKVUNIT:calc_pattern_pos");
    std::optional<int> order = calc_following_order(0, song);
    // The step limit ends the search in a song that loops without ever playing the pattern.
    for (int steps = 0; order && steps < kOrderEntries; ++steps) {
        if (song.pattern_order[*order] == pattern) return order;
        order = calc_following_order(*order + 1, song);
    }
    return std::nullopt;
}

int calc_max_speedup(int tempo) {
    base::trace("ZNKVUNIT:calc_max_speedup");
    return kMaxInterruptRate / std::max(tempo, 1);
}

bool instrument_adsr_is_zero(const tFM_INST_DATA& voice) {
    return (voice.mod_attack_decay | voice.car_attack_decay | voice.mod_sustain_release | voice.car_sustain_release) ==
           0;
}

}  // namespace engine
