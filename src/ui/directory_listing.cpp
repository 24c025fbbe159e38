/*
 * Builds the list of a file browser: the drives, a separator, the parent directory unless at the
 * root, and then the directories and the files that match a mask. Only this last part is sorted
 * and given labels that fit the width. Labels that come out alike pass through two more stages,
 * the first showing where the names differ and the second numbering what is still the same.
 */
#include "ui/directory_listing.hpp"

#include <algorithm>
#include <span>
#include <unordered_map>

#include "base/paths.hpp"
#include "base/strings.hpp"
#include "platform/files.hpp"
#include "platform/machine.hpp"

namespace ui {
namespace {

using base::kEllipsis;

using Group = std::vector<ListingEntry*>;

std::string shown_name(const ListingEntry& entry) { return base::displayable(entry.name); }

// The entries that share their label with another, label by label.
std::vector<Group> look_alikes(std::span<ListingEntry> entries) {
    // The keys are views into the labels, so no label may change while this map exists. The groups
    // hold pointers to the entries instead, which lets the caller relabel them afterwards.
    std::unordered_map<std::string_view, Group> by_label;
    for (ListingEntry& entry : entries) by_label[entry.label].push_back(&entry);
    std::vector<Group> groups;
    for (auto& [label, group] : by_label) {
        if (group.size() > 1) groups.push_back(std::move(group));
    }
    return groups;
}

// Counts the equal characters at the start: "song1" and "song22" have 4. Either text may be the
// shorter one.
int common_length(std::string_view a, std::string_view b) {
    return static_cast<int>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

// Shows of long names the stretch in which they begin to differ.
void show_differences(const Group& group, int width) {
    const std::string first = shown_name(*group.front());
    int common = base::length(first);
    for (const ListingEntry* entry : group) common = std::min(common, common_length(first, shown_name(*entry)));

    // Keeps a third of the width as context before the difference. With 50 characters in common
    // and a width of 30, 40 are skipped and 10 stay.
    const int skipped = common - width / 3;
    for (ListingEntry* entry : group) {
        std::string label = shown_name(*entry);
        // Skipping pays only if it removes more than the ellipsis adds. A label that is still too
        // long then loses its end and fills the width exactly.
        if (base::length(label) > width && skipped > base::length(kEllipsis)) label.replace(0, skipped, kEllipsis);
        if (base::length(label) > width) label.replace(width - kEllipsis.size(), label.npos, kEllipsis);
        entry->label = label;
    }
}

// The last resort, for names that differ only in characters that the font lacks.
void number_entries(const Group& group, int width) {
    int number = 0;
    for (ListingEntry* entry : group) {
        const std::string suffix = " #" + base::Num2Str(++number);
        // The name is shortened by the length of the suffix, so that both fit: at a width of 20, "
        // #3" leaves 17 for the name.
        entry->label = base::ShortenStrMiddle(entry->label, width - base::length(suffix)) + suffix;
    }
}

// In their real case, which on this host is part of the name.
void label_entries(std::span<ListingEntry> entries, int width) {
    for (ListingEntry& entry : entries) entry.label = base::ShortenStrMiddle(shown_name(entry), width);
    for (const Group& group : look_alikes(entries)) show_differences(group, width);
    // Groups are formed anew here, because the step before has changed labels and only those still
    // alike need a number.
    for (const Group& group : look_alikes(entries)) number_entries(group, width);
}

// Ignores case by raising both sides. Without masks nothing matches, so a listing would have
// directories but no files.
bool matches_any(const std::vector<std::string>& masks, const std::string& name) {
    const std::string upper = base::Upper(name);
    return std::any_of(masks.begin(), masks.end(),
                       [&](const std::string& mask) { return base::WildcardMatch(base::Upper(mask), upper); });
}

// Directories before files, and each kind by the bytes of its lower-cased name, so that case never decides.
void sort_entries(std::span<ListingEntry> entries) {
    // Compared as unsigned, so that bytes from 0x80 up come after ASCII even where char is signed.
    const auto lower_byte = [](char c) { return static_cast<unsigned char>(base::to_lower(c)); };
    // Names that differ only in case count as equal, and the stable sort leaves them in the order
    // in which they were found.
    std::stable_sort(entries.begin(), entries.end(), [&](const ListingEntry& a, const ListingEntry& b) {
        // Relies on EntryKind declaring directory before file.
        if (a.kind != b.kind) return a.kind < b.kind;
        return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                            [&](char x, char y) { return lower_byte(x) < lower_byte(y); });
    });
}

}  // namespace

std::vector<std::string> drives() {
    const std::string home = platform::home_directory();
    // Leaves the home directory out if it is unknown or is the root itself, which would be listed
    // twice.
    if (home.empty() || home == kRootDirectory) return {kRootDirectory};
    return {kRootDirectory, home};
}

std::vector<ListingEntry> make_stream(const std::string& directory, const std::vector<std::string>& masks,
                                      int label_width) {
    // Sorting and labelling thousands of names takes longer than the sound can wait.
    const platform::ProcessorReleased released;
    std::vector<ListingEntry> entries;
    for (const std::string& drive : drives()) {
        entries.push_back({.kind = EntryKind::drive, .name = drive, .label = drive == kRootDirectory ? "/" : "HOME"});
    }
    entries.push_back({.kind = EntryKind::separator});
    if (directory != kRootDirectory) entries.push_back({.kind = EntryKind::parent, .name = "..", .label = ".."});

    // The entries up to here keep their place and their fixed labels.
    const std::size_t fixed_entries = entries.size();
    for (platform::DirectoryEntry& found : platform::list_directory(directory)) {
        // Masks apply to files only, so that every directory can still be entered.
        if (!found.is_directory && !matches_any(masks, found.name)) continue;
        entries.push_back(
            {found.is_directory ? EntryKind::directory : EntryKind::file, std::move(found.name), found.size});
    }
    // Taken only after the last push_back, since growth of the vector would leave the span
    // pointing at freed memory.
    const auto contents = std::span(entries).subspan(fixed_entries);
    sort_entries(contents);
    label_entries(contents, label_width);
    return entries;
}

std::string group_digits(std::int64_t number) {
    std::string digits = std::to_string(number);
    // Works from the right, so an insertion does not shift the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567. For 123 the loop starts at 0 and adds nothing.
    for (int comma = base::length(digits) - 3; comma > 0; comma -= 3) digits.insert(comma, 1, ',');
    return digits;
}

}  // namespace ui
