// A save over a file that is there: as a rule a new file, written whole beside it, flushed and renamed over it. Where
// the new file could not have the old one's owner and group, or the old one has other names that a new file would
// leave behind, the new contents go into the old file itself.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <tuple>

#include "base/trace.hpp"
#include "platform/files.hpp"
#include "platform/files/access.hpp"
#include "platform/files/in_place.hpp"
#include "platform/files/open_file.hpp"
#include "platform/files/temporaries.hpp"
#include "platform/files/under_way.hpp"
#include "platform/host.hpp"
#include "platform/machine.hpp"

namespace platform {
namespace {

using namespace files;

constexpr int kMostLinksFollowed = 40;

// By hand, because the file that the last link names need not exist yet.
std::optional<fs::path> follow_links(fs::path path) {
    for (int links = 0; links < kMostLinksFollowed; ++links) {
        std::error_code no_link;
        const fs::path target = fs::read_symlink(path, no_link);
        if (no_link) return path;
        path = path.parent_path() / target;
    }
    return std::nullopt;
}

// A rename asks only the directory, and would replace a file that its owner has protected.
bool may_replace(const fs::path& file, const struct stat& status) {
    return S_ISREG(status.st_mode) && (status.st_mode & kWriteBits) != 0 && access(file.c_str(), W_OK) == 0;
}

// Only its owner, or one who may give files away, can give the new file the old one's owner; and only a member of the
// old one's group, or the same one, its group. A file system that takes no owners may have given it them already.
bool takes_owner_and_group(const File& file, const std::optional<struct stat>& old) {
    struct stat status;
    if (!old ||
        (fstat(file.descriptor(), &status) == 0 && status.st_uid == old->st_uid && status.st_gid == old->st_gid)) {
        return true;
    }
    return fchown(file.descriptor(), old->st_uid, old->st_gid) == 0;
}

// Another user's file, which only one who may give files away could replace by a new one of that user's. Where even
// the new file cannot be made, saving into the file itself says why.
bool is_anothers(const struct stat& old) { return old.st_uid != geteuid() && geteuid() != 0; }

// The file under its temporary name, written and flushed; the close is the last word on the writes.
SaveResult rename_over(File& file, const fs::path& from, const fs::path& to, SaveUnderWay& under_way) {
    // The lock belongs to the open file, so this keeps it after the close.
    const File holder(dup(file.descriptor()));
    if (!file.close()) return SaveResult::disk_full;
    const bool renamed = one_step([&] {
        if (rename(from.c_str(), to.c_str()) != 0) return false;
        under_way.no_temporary_name();
        under_way.contents_named(&holder);
        return true;
    });
    if (!renamed) return SaveResult::cannot_create;
    note_file_saved();
    under_way.unmark(holder);
    flush_directory_of(to);
    return SaveResult::saved;
}

// Whatever became of it, it is gone.
SaveResult removed_unless_saved(SaveResult result, const fs::path& temporary, SaveUnderWay& under_way) {
    if (result != SaveResult::saved) under_way.remove_temporary(temporary);
    return result;
}

// Written whole before it has a name, then named beside the target and renamed over it.
SaveResult replace_by_unnamed(File& file, std::span<const std::uint8_t> bytes, const fs::path& target,
                              SaveUnderWay& under_way) {
    if (!written(file, bytes)) return SaveResult::disk_full;
    const auto temporary = under_way.named_beside(file, target);
    if (!temporary) return failure_to_create<SaveResult>(errno);
    return removed_unless_saved(rename_over(file, *temporary, target, under_way), *temporary, under_way);
}

// A new file that takes the old one's place, or nothing where it could not have the old one's owner and group: then
// nothing of it is left.
std::optional<SaveResult> replace_by_new_file(std::span<const std::uint8_t> bytes, const fs::path& target,
                                              const std::optional<struct stat>& old, const Inheritance& inheritance) {
    const mode_t mode = inheritance.first_mode();
    SaveUnderWay under_way;
    if (File file = unnamed_in(target.parent_path(), mode); file.is_open()) {
        if (!takes_owner_and_group(file, old)) return std::nullopt;
        // Best effort: a file system without locks still has the number in the name.
        std::ignore = lock_for_save(file);
        mark_unfinished(file);
        if (!inherit(file, inheritance)) return SaveResult::cannot_create;
        return replace_by_unnamed(file, bytes, target, under_way);
    } else if (!makes_no_unnamed_files(errno)) {
        return failure_to_create<SaveResult>(errno);
    }
    auto temporary = under_way.made_beside(target, mode);
    if (!temporary) return failure_to_create<SaveResult>(errno);
    auto& [file, name] = *temporary;
    if (!takes_owner_and_group(file, old)) {
        removed_unless_saved(SaveResult::cannot_create, name, under_way);
        return std::nullopt;
    }
    const SaveResult result = !inherit(file, inheritance) ? SaveResult::cannot_create
                              : written(file, bytes)      ? rename_over(file, name, target, under_way)
                                                          : SaveResult::disk_full;
    return removed_unless_saved(result, name, under_way);
}

}  // namespace

SaveResult save_file(const std::string& path, std::span<const std::uint8_t> bytes,
                     const std::optional<FileAccess>& known) {
    base::trace_within("ZNKVSYS:BlockWriteF");
    const ProcessorReleased released;

    let_file_size_limits_fail_writes();

    const auto target = follow_links(path);
    if (!target) return SaveResult::cannot_create;
    const auto old = status_of(*target);
    if (old && !may_replace(*target, *old)) return SaveResult::cannot_create;
    const Inheritance inheritance{.access = old ? access_of(*target, *old) : known,
                                  .source = old ? *target : fs::path(),
                                  .owner = old.has_value()};

    remove_stale_temporaries(target->parent_path());
    // A new file would be the old one under this name only.
    if (old && (old->st_nlink > 1 || is_anothers(*old))) return save_in_place(*target, bytes);
    if (const auto result = replace_by_new_file(bytes, *target, old, inheritance)) return *result;
    return save_in_place(*target, bytes);
}

}  // namespace platform
