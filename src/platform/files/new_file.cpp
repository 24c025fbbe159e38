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
NewFileResult give_new_name(const fs::path& from, const fs::path& to, SaveUnderWay& under_way, const File& file) {
    const auto taken_or_not = [] { return errno == EEXIST ? NewFileResult::name_taken : NewFileResult::cannot_create; };
    const bool renamed = one_step([&] {
        if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) return false;
        under_way.no_temporary_name();
        under_way.contents_named(&file);
        return true;
    });
    if (!renamed) {
        if (errno != EINVAL && errno != ENOSYS) return taken_or_not();
        const bool linked = one_step([&] {
            if (link(from.c_str(), to.c_str()) != 0) return false;
            under_way.contents_named(&file);
            return true;
        });
        if (!linked) return taken_or_not();
        under_way.remove_temporary(from);
    }
    note_file_saved();
    under_way.unmark(file);
    flush_directory_of(to);
    return NewFileResult::saved;
}

// Written whole and closed before it has a name, and then given its final one at once.
NewFileResult add_unnamed(File& file, std::span<const std::uint8_t> bytes, const fs::path& target,
                          SaveUnderWay& under_way) {
    // It lives on in this one, and the close is the last word on the writes.
    const File holder(dup(file.descriptor()));
    if (!written(file, bytes) || !file.close()) return NewFileResult::disk_full;
    const bool named = one_step([&] {
        if (!give_name(holder, target)) return false;
        under_way.contents_named();
        return true;
    });
    if (!named) return errno == EEXIST ? NewFileResult::name_taken : failure_to_create<NewFileResult>(errno);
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
                                  .source = original ? fs::path(copy_of) : fs::path(),
                                  .owner_needs = owners,
                                  .most = kNewFileMode & (known ? known->permissions | owners : kPermissionBits)};

    remove_stale_temporaries(target.parent_path());
    const mode_t mode = inheritance.first_mode();
    SaveUnderWay under_way;
    if (File file = unnamed_in(target.parent_path(), mode); file.is_open()) {
        if (!inherit(file, inheritance)) return NewFileResult::cannot_create;
        return add_unnamed(file, bytes, target, under_way);
    } else if (!makes_no_unnamed_files(errno)) {
        return failure_to_create<NewFileResult>(errno);
    }
    auto temporary = under_way.made_beside(target, mode);
    if (!temporary) return failure_to_create<NewFileResult>(errno);
    auto& [file, name] = *temporary;
    // The lock belongs to the open file, so this keeps it after the close.
    const File holder(dup(file.descriptor()));
    const NewFileResult result = !inherit(file, inheritance)            ? NewFileResult::cannot_create
                                 : written(file, bytes) && file.close() ? give_new_name(name, target, under_way, holder)
                                                                        : NewFileResult::disk_full;
    if (result != NewFileResult::saved) under_way.remove_temporary(name);
    return result;
}

}  // namespace platform
