/*
 * Remembers a position for each pair of key and tag, in a list that lives in memory and is bounded
 * in size. Storing and looking up bring keys into the same form, so case and surrounding blanks
 * make no difference.
 */
#include "workspace/position_bank.hpp"

#include <string>
#include <vector>

#include "base/strings.hpp"
#include "base/trace.hpp"

namespace workspace {
namespace {

struct Entry {
    std::string key;
    int tag;
    int position;
};

constexpr std::size_t kMostEntries = 1000;

// The oldest first.
std::vector<Entry> bank_position_list;

std::string stored_form(std::string_view key) { return base::TrimStr(base::Upper(key)); }

// With `kAnyTag` the oldest entry of that key is found. The pointer is good only until the list
// next gains or loses an entry.
Entry* find_entry(std::string_view key, int tag) {
    const std::string wanted = stored_form(key);
    for (Entry& entry : bank_position_list) {
        if (entry.key == wanted && (tag == kAnyTag || entry.tag == tag)) return &entry;
    }
    return nullptr;
}

}  // namespace

int get_bank_position(std::string_view key, int tag) {
    base::trace("ZNKVUNIT:get_bank_position");
    const Entry* entry = find_entry(key, tag);
    return entry ? entry->position : 0;
}

void add_bank_position(std::string_view key, int tag, int position) {
    base::trace("ZNKVUNIT:add_bank_position");
    // An update leaves the entry where it is in the list, so the one dropped from a full list is
    // the one added first, however recently it was changed.
    if (Entry* entry = find_entry(key, tag)) {
        entry->position = position;
        return;
    }
    if (bank_position_list.size() == kMostEntries) bank_position_list.erase(bank_position_list.begin());
    bank_position_list.push_back({stored_form(key), tag, position});
}

void reset_bank_positions(std::string_view prefix, int position) {
    const std::string wanted = stored_form(prefix);
    for (Entry& entry : bank_position_list) {
        // An empty prefix matches every entry.
        if (entry.key.starts_with(wanted)) entry.position = position;
    }
}

}  // namespace workspace
