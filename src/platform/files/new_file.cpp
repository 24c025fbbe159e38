// A save as a new file, which never replaces one, not even one that another program makes meanwhile.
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

// A rename that fails where the name is taken. Where the file system cannot rename so, a hard link does the same.
NewFileResult give_new_name(const fs::path& from, const fs::path& to, WrittenAs& written_as, const File& file) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) {
            return errno == EEXIST ? NewFileResult::name_taken : NewFileResult::cannot_create;
        }
        if (link(from.c_str(), to.c_str()) != 0) {
            return errno == EEXIST ? NewFileResult::name_taken : NewFileResult::cannot_create;
        }
        unlink(from.c_str());
    }
    written_as.renamed();
    note_file_saved();
    mark_finished(file);
    flush_directory_of(to);
    return NewFileResult::saved;
}

// Written whole before it has a name, and then given its final one at once.
NewFileResult add_unnamed(File& file, std::span<const std::uint8_t> bytes, const fs::path& target) {
    if (!written(file, bytes)) return NewFileResult::disk_full;
    if (!give_name(file, target)) {
        return errno == EEXIST ? NewFileResult::name_taken : failure_to_create<NewFileResult>(errno);
    }
    // It has its final name; only a close that fails can take it back, as it was named a moment ago.
    if (!file.close()) {
        unlink(target.c_str());
        return NewFileResult::disk_full;
    }
    note_file_saved();
    flush_directory_of(target);
    return NewFileResult::saved;
}

}  // namespace

NewFileResult save_new_file(const std::string& path, std::span<const std::uint8_t> bytes, const std::string& copy_of,
                            const std::optional<FileAccess>& known) {
    base::trace_within("ZNKVSYS:BlockWriteF");
    const ProcessorReleased released;
    let_file_size_limits_fail_writes();

    const fs::path target = path;
    struct stat status;
    if (lstat(target.c_str(), &status) == 0) return NewFileResult::name_taken;

    const auto original = copy_of.empty() ? std::nullopt : file_access(copy_of);
    const mode_t owners = S_IRUSR | S_IWUSR;
    const Inheritance inheritance{.access = original ? original : known,
                                  .owner_needs = owners,
                                  .most = kNewFileMode & (known ? known->permissions | owners : kPermissionBits)};

    remove_stale_temporaries(target.parent_path());
    if (File file = unnamed_in(target.parent_path(), inheritance.mode()); file.is_open()) {
        if (!inherit(file, inheritance)) return NewFileResult::cannot_create;
        return add_unnamed(file, bytes, target);
    } else if (!makes_no_unnamed_files(errno)) {
        return failure_to_create<NewFileResult>(errno);
    }
    for (int attempt = 0; attempt < kMostTemporaryNames; ++attempt) {
        const fs::path temporary = temporary_beside(target, attempt);
        File file(temporary, O_WRONLY | O_CREAT | O_EXCL, inheritance.mode());
        if (!file.is_open() && errno == EEXIST) continue;
        if (!file.is_open()) return failure_to_create<NewFileResult>(errno);

        // At once: a file under that name without the mark is left alone.
        mark_unfinished(file);
        WrittenAs written_as(temporary);
        std::ignore = lock_for_save(file);
        const File holder(dup(file.descriptor()));
        const NewFileResult result = !inherit(file, inheritance) ? NewFileResult::cannot_create
                                     : written(file, bytes) && file.close()
                                         ? give_new_name(temporary, target, written_as, holder)
                                         : NewFileResult::disk_full;
        if (result != NewFileResult::saved) unlink(temporary.c_str());
        return result;
    }
    return NewFileResult::cannot_create;
}

}  // namespace platform
