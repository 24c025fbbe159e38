// What the file selector lists of a directory, and how it shows the names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

inline constexpr char kRootDirectory[] = "/";

enum class EntryKind { drive, separator, parent, directory, file };

struct ListingEntry {
    EntryKind kind;
    std::string name;  // as the host has it; a drive's is its path
    std::int64_t size = 0;
    std::string label;  // fit for the screen, and different for every entry
};

// The root, and the home directory if there is one. Like every directory here, they end in "/".
std::vector<std::string> drives();

// The drives, a separator, the parent, the directories, and the files that match a mask in any case. No label is
// longer than `label_width`.
std::vector<ListingEntry> make_stream(const std::string& directory, const std::vector<std::string>& masks,
                                      int label_width);

// "1,234,567"
std::string group_digits(std::int64_t number);

}  // namespace ui
