// A save over a file that is there: a new file, written whole beside it, flushed and renamed over it.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <tuple>

#include "base/trace.hpp"
#include "platform/files.hpp"
#include "platform/files/access.hpp"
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

// The file under its temporary name, written and flushed; the close is the last word on the writes.
SaveResult rename_over(File& file, const fs::path& from, const fs::path& to, WrittenAs& written_as) {
    // The lock belongs to the open file, so this keeps it after the close.
    const File holder(dup(file.descriptor()));
    if (!file.close()) return SaveResult::disk_full;
    if (rename(from.c_str(), to.c_str()) != 0) return SaveResult::cannot_create;
    written_as.renamed();
    note_file_saved();
    mark_finished(holder);
    flush_directory_of(to);
    return SaveResult::saved;
}

// Written whole before it has a name, then named beside the target and renamed over it.
SaveResult replace_by_unnamed(File& file, std::span<const std::uint8_t> bytes, const fs::path& target) {
    if (!written(file, bytes)) return SaveResult::disk_full;
    for (int attempt = 0; attempt < kMostTemporaryNames; ++attempt) {
        const fs::path temporary = temporary_beside(target, attempt);
        if (!give_name(file, temporary)) {
            if (errno == EEXIST) continue;
            return failure_to_create<SaveResult>(errno);
        }
        WrittenAs written_as(temporary);
        const SaveResult result = rename_over(file, temporary, target, written_as);
        if (result != SaveResult::saved) unlink(temporary.c_str());
        return result;
    }
    return SaveResult::cannot_create;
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
    const Inheritance inheritance{.access = old ? access_of(*target, *old) : known, .owner = old.has_value()};

    remove_stale_temporaries(target->parent_path());
    if (File file = unnamed_in(target->parent_path(), inheritance.mode()); file.is_open()) {
        // Best effort: a file system without locks still has the number in the name.
        std::ignore = lock_for_save(file);
        mark_unfinished(file);
        if (!inherit(file, inheritance)) return SaveResult::cannot_create;
        return replace_by_unnamed(file, bytes, *target);
    } else if (!makes_no_unnamed_files(errno)) {
        return failure_to_create<SaveResult>(errno);
    }
    for (int attempt = 0; attempt < kMostTemporaryNames; ++attempt) {
        const fs::path temporary = temporary_beside(*target, attempt);
        File file(temporary, O_WRONLY | O_CREAT | O_EXCL, inheritance.mode());
        if (!file.is_open() && errno == EEXIST) continue;
        if (!file.is_open()) return failure_to_create<SaveResult>(errno);

        // At once: a file under that name without the mark is left alone.
        mark_unfinished(file);
        WrittenAs written_as(temporary);
        std::ignore = lock_for_save(file);
        const SaveResult result = !inherit(file, inheritance) ? SaveResult::cannot_create
                                  : written(file, bytes)      ? rename_over(file, temporary, *target, written_as)
                                                              : SaveResult::disk_full;
        if (result != SaveResult::saved) unlink(temporary.c_str());
        return result;
    }
    return SaveResult::cannot_create;
}

}  // namespace platform
