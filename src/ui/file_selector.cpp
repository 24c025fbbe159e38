/*
 * Shows a directory as a menu and moves through the tree until a file is chosen or Esc is pressed.
 * Each pass of the loop lists the current directory afresh, runs a menu on it, and lets the key
 * that closed the menu decide: return a result, or set another directory for the next pass. The
 * name under the bar is carried from pass to pass, and finally into the caller's memory along with
 * the directory. The last directory of each drive outlives the selector, so a later one can resume
 * there.
 */
#include "ui/file_selector.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "base/paths.hpp"
#include "base/trace.hpp"
#include "platform/files.hpp"
#include "platform/machine.hpp"
#include "ui/directory_listing.hpp"
#include "ui/keyboard.hpp"
#include "ui/markup.hpp"
#include "ui/menu.hpp"

namespace ui {
namespace {

// The name column grows with the longest name, between these widths.
constexpr int kMinLabelWidth = 12;
constexpr int kMaxLabelWidth = 48;
constexpr int kDescriptionWidth = 20;
constexpr int kMaxLines = 30;
// The default 30 rows leave 30 - 7 = 23 lines for the list; kMaxLines takes over on screens of
// more than 37.
constexpr int kRowsAroundList = 7;
constexpr int kColumnsAroundTitle = 6;

// A hotkey that nobody types, which makes the bar pass over the line.
constexpr char kSeparatorItem[] = "~\xFF~";

// The directory that was listed last on each drive.
std::map<std::string, std::string> drive_last_dir;

std::string with_slash(const std::string& directory) { return directory.ends_with('/') ? directory : directory + '/'; }

// Expects a trailing slash, because the last character is cut unseen. The root is exempt, since it
// would become empty.
std::string without_slash(const std::string& directory) {
    return directory == kRootDirectory ? directory : directory.substr(0, directory.size() - 1);
}

std::string drive_of(const std::string& directory) {
    // The home directory comes last if there is one; otherwise this is the root, which every
    // absolute path starts with. As both sides end in "/", "/home/annex/" is not mistaken for a
    // part of "/home/ann/".
    const std::string home = drives().back();
    return directory.starts_with(home) ? home : kRootDirectory;
}

std::string description_of(const ListingEntry& entry) {
    const auto right_aligned = [](std::string_view text) { return base::PadStrLeft(text, kDescriptionWidth - 1); };
    switch (entry.kind) {
    case EntryKind::drive: return "[~DRiVE~]";
    case EntryKind::separator: return "";
    case EntryKind::parent: return right_aligned("[UP-DiR]");
    case EntryKind::directory: return right_aligned("[DiR]");
    case EntryKind::file: break;
    }
    return right_aligned(group_digits(entry.size));
}

// Keeps references to the caller's memory and hook, so both must outlive it.
class Selector {
public:
    Selector(std::string_view masks, FselectMemory& memory, const FselectHook& ext_proc)
        : masks_(split_entries(masks)), memory_(memory), ext_proc_(ext_proc) {
        if (!memory.last_dir.empty() && platform::directory_exists(memory.last_dir)) {
            go_to(memory.last_dir, memory.last_file);
        } else {
            go_to(platform::current_directory());
        }
    }

    FselectResult run() {
        for (;;) {
            list_directory();
            const MenuResult closed = Menu(items(), menu_setting());
            const ListingEntry& entry = entries_[closed.item - 1];
            // Noted before the key is acted on, so that a pass that stays in this directory, as
            // after F1, reopens with the bar on the same entry.
            wanted_ = entry.name;
            // Esc returns an empty path, yet still stores the place in the memory.
            if (closed.keystroke == kEsc) return finish("");
            if (closed.keystroke == kEnter && entry.kind == EntryKind::file) return finish(path_of(entry));
            act_on(closed.keystroke, entry);
        }
    }

private:
    std::string path_of(const ListingEntry& entry) const {
        return entry.kind == EntryKind::file ? directory_ + entry.name : "";
    }

    FselectResult finish(std::string path) {
        memory_ = {.last_file = wanted_, .last_dir = without_slash(directory_)};
        return {std::move(path), shift_pressed(), ctrl_pressed(), alt_pressed()};
    }

    void list_directory() {
        // Recorded at each listing, so change_drive() finds the latest directory however it was
        // reached.
        drive_last_dir[drive_of(directory_)] = directory_;
        entries_ = make_stream(directory_, masks_, kMaxLabelWidth);
        label_width_ = kMinLabelWidth;
        for (const ListingEntry& entry : entries_) label_width_ = std::max(label_width_, base::length(entry.label));
    }

    // A label has a blank on either side.
    int item_width() const { return label_width_ + 2; }

    std::vector<std::string> items() const {
        const platform::ProcessorReleased there_may_be_thousands;
        std::vector<std::string> items;
        for (const ListingEntry& entry : entries_) {
            const bool separator = entry.kind == EntryKind::separator;
            items.push_back(separator ? kSeparatorItem : base::PadStrRight(" " + entry.label, item_width()));
        }
        return items;
    }

    std::vector<std::string> descriptions() const {
        const platform::ProcessorReleased there_may_be_thousands;
        std::vector<std::string> descriptions;
        for (const ListingEntry& entry : entries_) descriptions.push_back(description_of(entry));
        return descriptions;
    }

    // The number of the first entry that is neither a drive nor the separator. It may lie beyond the list.
    int first_in_directory() const {
        const auto is_separator = [](const ListingEntry& entry) { return entry.kind == EntryKind::separator; };
        // One step past the separator, and one more because items count from 1: with two drives
        // the separator has index 2, and the result is 4.
        return static_cast<int>(std::find_if(entries_.begin(), entries_.end(), is_separator) - entries_.begin()) + 2;
    }

    int start_item() const {
        const int count = static_cast<int>(entries_.size());
        const int first = first_in_directory();
        // The drives are left out of the search, so a wanted name that is not found puts the bar
        // on the first entry after the separator, or on item 1 if there is none.
        for (int number = first; number <= count; ++number) {
            if (entries_[number - 1].name == wanted_) return number;
        }
        return first <= count ? first : 1;
    }

    std::string title() const {
        const std::string path = base::displayable(without_slash(directory_));
        // With the narrowest labels the path gets 14 + 20 - 6 = 28 columns.
        return " " + base::ShortenStrMiddle(path, item_width() + kDescriptionWidth - kColumnsAroundTitle) + " ";
    }

    tMENU_SETTING menu_setting() const {
        const auto is_file = [](const ListingEntry& entry) { return entry.kind == EntryKind::file; };
        const auto files = std::count_if(entries_.begin(), entries_.end(), is_file);
        tMENU_SETTING setting{.title = title(),
                              .len = item_width(),
                              .lines = std::min(kMaxLines, geometry.hard_maxln - kRowsAroundList),
                              .start = start_item(),
                              .context = " ~" + std::to_string(files) + " FiLES FOUND~ ",
                              .descr_len = kDescriptionWidth,
                              .selectable = Selectable::unmarked,
                              .cycle_moves = false,
                              .anchor_item = first_in_directory(),
                              .terminate_keys = {kEsc, kEnter, kBackspace, kBackslash, kF1}};
        setting.descr = descriptions();
        if (ext_proc_) {
            // The captured `this` and entries_ hold good while the menu runs, as the list is
            // rebuilt only after it has closed.
            setting.ext_proc = [this](ListMenu& menu, Key key) {
                ext_proc_(path_of(entries_[menu.curr_pos() - 1]), key);
            };
        }
        return setting;
    }

    // Esc, and Enter on a file, have already ended run(). What remains changes at most directory_
    // and wanted_, which the next pass picks up.
    void act_on(Key key, const ListingEntry& entry) {
        switch (key) {
        case kEnter: enter(entry); break;
        case kBackspace: shift_pressed() ? go_home() : go_up(); break;
        case kBackslash: go_to(kRootDirectory); break;
        case kF1:
            if (help_proc) help_proc("file_browser");
            break;
        }
    }

    void enter(const ListingEntry& entry) {
        switch (entry.kind) {
        case EntryKind::drive: change_drive(entry.name); break;
        case EntryKind::parent: go_up(); break;
        case EntryKind::directory: go_to(directory_ + entry.name); break;
        case EntryKind::separator:
        case EntryKind::file: break;
        }
    }

    void go_to(const std::string& directory, const std::string& bar_on = "") {
        directory_ = with_slash(directory);
        wanted_ = bar_on;
    }

    void go_up() {
        if (directory_ == kRootDirectory) return;
        const std::string left = without_slash(directory_);
        // Leaving "/songs/old/" lists "/songs/" with the bar on "old".
        go_to(base::PathOnly(left), base::NameWithExt(left));
    }

    void go_home() {
        const std::string& configured = base::config.home_dir_path;
        const std::string home =
            configured.empty() ? platform::program_directory() : platform::absolute_directory(configured);
        // If the directory does not exist, the selector stays where it is.
        if (platform::directory_exists(home)) go_to(home);
    }

    // Another drive opens where it was left; the current one at its top.
    void change_drive(const std::string& drive) {
        // From "/home/ann/songs/", the home drive leads to "/home/ann/", while the root leads to
        // the directory last listed outside home, or to "/" if there was none.
        const bool resume = drive != drive_of(directory_) && drive_last_dir.contains(drive);
        go_to(resume ? drive_last_dir[drive] : drive);
    }

    const std::vector<std::string> masks_;
    FselectMemory& memory_;
    const FselectHook& ext_proc_;
    // Set only by go_to(), which makes it end in "/", so names can be appended directly.
    std::string directory_;
    std::string wanted_;  // the name on which the bar is to start
    std::vector<ListingEntry> entries_;
    int label_width_ = kMinLabelWidth;
};

}  // namespace

FselectResult Fselect(std::string_view masks, FselectMemory& memory, const FselectHook& ext_proc) {
    base::trace("DIALOGIO:Fselect");
    return Selector(masks, memory, ext_proc).run();
}

}  // namespace ui
