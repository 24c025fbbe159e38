#include "platform/files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <tuple>
#include <utility>

#include "base/scope.hpp"
#include "base/trace.hpp"
#include "platform/host.hpp"
#include "platform/machine.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLinksFollowed = 40;
constexpr int kMostTemporaryNames = 100;
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 0777;
constexpr mode_t kWriteBits = 0222;
constexpr mode_t kReadWriteBits = 0666;

class File {
public:
    File(const fs::path& path, int flags, mode_t mode = 0) : descriptor_(open(path.c_str(), flags | O_CLOEXEC, mode)) {}
    explicit File(int descriptor) : descriptor_(descriptor) {}
    ~File() { close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool is_open() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }
    bool close() { return is_open() && ::close(std::exchange(descriptor_, -1)) == 0; }

private:
    int descriptor_;
};

std::optional<struct stat> status_of(const fs::path& path) {
    const ProcessorReleased released;
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return status;
}

FileIdentity identity_of(const struct stat& status) {
    return {.device = status.st_dev,
            .inode = status.st_ino,
            .size = status.st_size,
            .modified_seconds = status.st_mtim.tv_sec,
            .modified_nanoseconds = status.st_mtim.tv_nsec,
            .changed_seconds = status.st_ctim.tv_sec,
            .changed_nanoseconds = status.st_ctim.tv_nsec};
}

std::optional<std::vector<std::uint8_t>> read_up_to(const File& file, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = read(file.descriptor(), bytes.data() + done, size - done);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) done += count;
    }
    bytes.resize(done);
    return bytes;
}

bool write_all(const File& file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(file.descriptor(), bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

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

using Attributes = decltype(FileAccess::attributes);

constexpr const char* kAccessList = "system.posix_acl_access";
// Carried by a save's file while it has a temporary name, and by no other file: by it a later save knows what a
// killed one left.
constexpr const char* kUnfinished = "user.zenkovra.unfinished";

// An attribute's value or the list of names, which may grow between the call that sizes it and the one that reads it.
template <class Read>
std::optional<std::vector<char>> read_sized(const Read& read) {
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return std::nullopt;
        std::vector<char> bytes(size);
        const ssize_t count = read(bytes.data(), bytes.size());
        if (count >= 0) {
            bytes.resize(count);
            return bytes;
        }
        if (errno != ERANGE) return std::nullopt;
    }
}

// A file system without them has none.
Attributes attributes_of(const fs::path& file) {
    const auto names = read_sized([&](char* list, std::size_t size) { return listxattr(file.c_str(), list, size); });
    Attributes attributes;
    if (!names) return attributes;
    for (const char* name = names->data(); name < names->data() + names->size(); name += std::strlen(name) + 1) {
        if (std::string_view(name) == kUnfinished) continue;
        const auto value =
            read_sized([&](char* bytes, std::size_t size) { return getxattr(file.c_str(), name, bytes, size); });
        if (value) attributes.emplace_back(name, std::vector<std::uint8_t>(value->begin(), value->end()));
    }
    return attributes;
}

const std::vector<std::uint8_t>* access_list_in(const FileAccess& access) {
    for (const auto& [name, value] : access.attributes) {
        if (name == kAccessList) return &value;
    }
    return nullptr;
}

// The permissions that let nobody in whom the access list kept out, where the list itself cannot be set: the owning
// group is given only what the list gave the group, everyone else only what it gave others, and a user or a group
// that it names, who may be in either, no more than the list gave them.
mode_t granted_without(const std::vector<std::uint8_t>& list) {
    constexpr std::size_t kHeader = 4, kEntry = 8;
    constexpr std::uint32_t kVersion = 2;
    constexpr unsigned kNamedUser = 0x02, kGroup = 0x04, kNamedGroup = 0x08, kMask = 0x10, kOthers = 0x20;
    const auto little_endian = [&](std::size_t at, int bytes) {
        std::uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = value << 8 | list[at + i];
        return value;
    };
    if (list.size() < kHeader || (list.size() - kHeader) % kEntry != 0 || little_endian(0, 4) != kVersion) {
        return S_IRWXU;
    }
    mode_t group = 0, others = 0, mask = 07, named = 07;
    for (std::size_t at = kHeader; at < list.size(); at += kEntry) {
        const unsigned tag = little_endian(at, 2);
        const mode_t granted = little_endian(at + 2, 2) & 07;
        if (tag == kGroup) group = granted;
        if (tag == kOthers) others = granted;
        if (tag == kMask) mask = granted;
        if (tag == kNamedUser || tag == kNamedGroup) named &= granted;
    }
    named &= mask;
    return S_IRWXU | (group & mask & named) << 3 | (others & named);
}

// What a new file is given of an earlier one's access, and how far it may be opened.
struct Inheritance {
    std::optional<FileAccess> access;
    bool owner = false;      // the owner too, and not only the group
    mode_t owner_needs = 0;  // whatever the access says
    mode_t most = kPermissionBits;

    mode_t mode() const { return access ? (access->permissions | owner_needs) & most : kNewFileMode; }
};

// Best effort: some file systems have no owners, permissions or attributes, and the song matters more. A chmod after
// the access list only narrows it. False where the file would stay open to someone whom the old one kept out.
[[nodiscard]] bool inherit(const File& file, const Inheritance& from) {
    if (!from.access) return true;
    const FileAccess& access = *from.access;
    const int descriptor = file.descriptor();
    if (!from.owner || fchown(descriptor, access.owner, access.group) != 0) {
        std::ignore = fchown(descriptor, -1, access.group);
    }
    fchmod(descriptor, from.mode());

    const std::vector<std::uint8_t>* const list = access_list_in(access);
    bool list_taken = true;
    for (const auto& [name, value] : access.attributes) {
        const bool taken = fsetxattr(descriptor, name.c_str(), value.data(), value.size(), 0) == 0;
        if (&value == list) list_taken = taken;
    }
    // The directory's default list is for files that have none of their own, and may let in others than the old one.
    if (!list || !list_taken) fremovexattr(descriptor, kAccessList);

    struct stat status;
    if (fstat(descriptor, &status) != 0) return false;
    mode_t most = from.most & (list_taken ? kPermissionBits : granted_without(*list));
    const mode_t now = status.st_mode & kPermissionBits;
    // Another group's members are only as welcome as anyone.
    if (status.st_gid != access.group) most &= ~S_IRWXG | (now & most & S_IRWXO) << 3;
    const mode_t settled = (now | from.owner_needs) & most;
    // Some file systems, such as those of memory sticks, give every file execute rights and take no change to them,
    // which lets nobody read or write it.
    return settled == now || fchmod(descriptor, settled) == 0 || (now & ~settled & kReadWriteBits) == 0;
}

// The mark names the file that it was given to, by its inode: a copy, which takes the attributes along, is another
// file, and its own.
std::optional<std::string> own_mark(const File& file) {
    struct stat status;
    if (fstat(file.descriptor(), &status) != 0) return std::nullopt;
    return std::to_string(status.st_ino);
}

void mark_unfinished(const File& file) {
    if (const auto mark = own_mark(file)) {
        std::ignore = fsetxattr(file.descriptor(), kUnfinished, mark->data(), mark->size(), 0);
    }
}
void mark_finished(const File& file) { std::ignore = fremovexattr(file.descriptor(), kUnfinished); }
bool is_marked_unfinished(const File& file) {
    const auto mark = own_mark(file);
    std::array<char, 32> value;
    const ssize_t size = fgetxattr(file.descriptor(), kUnfinished, value.data(), value.size());
    return mark && size >= 0 && std::string_view(value.data(), size) == *mark;
}

// A file that has no name until it is linked, so that nothing of it can be left behind while it is written. Not open
// where the file system makes none, or where the link would have no way to it.
File unnamed_in(const fs::path& directory, mode_t mode) {
    if (access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return File(-1);
    }
    return File(directory.empty() ? fs::path(".") : directory, O_TMPFILE | O_WRONLY, mode);
}

bool makes_no_unnamed_files(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Fails where the name is taken.
bool give_name(const File& unnamed, const fs::path& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(unnamed.descriptor());
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

template <class Result>
Result failure_to_create(int error) {
    return error == ENOSPC || error == EDQUOT ? Result::disk_full : Result::cannot_create;
}

constexpr std::string_view kTemporaryPrefix = ".saving-";

// The name does not grow from the target's, which may be as long as a name can be.
fs::path temporary_beside(const fs::path& target, int attempt) {
    return target.parent_path() /
           (std::string(kTemporaryPrefix) + std::to_string(getpid()) + '-' + std::to_string(attempt));
}

// The temporary file of the save under way, where an end that cuts the save short finds it.
struct BeingWritten {
    std::array<char, PATH_MAX> path{};
    std::atomic<bool> named = false;
};
BeingWritten being_written;
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler takes it");

// For as long as the file has its temporary name. One whose name is too long to keep is left to the next save.
class WrittenAs {
public:
    explicit WrittenAs(const fs::path& temporary) {
        const std::string& name = temporary.native();
        if (name.size() >= being_written.path.size()) return;
        *std::copy(name.begin(), name.end(), being_written.path.begin()) = '\0';
        being_written.named = true;
    }
    ~WrittenAs() { renamed(); }
    // It has its final name, and is nothing that an end need remove.
    void renamed() { being_written.named = false; }
    WrittenAs(const WrittenAs&) = delete;
    WrittenAs& operator=(const WrittenAs&) = delete;
};

// Digits only, and no more than the type holds.
template <class Number>
std::optional<Number> number_in(std::string_view digits) {
    Number number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || digits.front() == '-' || error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

// The process that made a temporary file of ours, or nothing for any other name.
std::optional<pid_t> saver_of(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix)) return std::nullopt;
    name.remove_prefix(kTemporaryPrefix.size());
    const std::size_t dash = name.find('-');
    if (dash == name.npos || !number_in<int>(name.substr(dash + 1))) return std::nullopt;
    const auto pid = number_in<pid_t>(name.substr(0, dash));
    return pid && *pid > 0 ? pid : std::nullopt;
}

// Another user's process counts too, although it may not be signalled. This one runs a single save at a time, so a
// file under its own number was left by an earlier run that had the same number, as runs in a container often have.
bool is_running(pid_t pid) { return pid != getpid() && (kill(pid, 0) == 0 || errno == EPERM); }

// A save holds this lock until its file has its final name. The number in the name may stand for a process that this
// machine cannot see, in a container or on another host that shares the directory, and the lock is what tells of it.
bool lock_for_save(const File& file) { return flock(file.descriptor(), LOCK_EX | LOCK_NB) == 0; }

// What a killed save left behind, by the name that a save gives and the mark that only its file carries; never the
// file of one that is still running.
void remove_stale_temporaries(const fs::path& directory) {
    DIR* const listing = opendir(directory.empty() ? "." : directory.c_str());
    if (!listing) return;
    const base::ScopeExit close_listing([&] { closedir(listing); });

    while (const dirent* entry = readdir(listing)) {
        const auto saver = saver_of(entry->d_name);
        if (!saver || is_running(*saver)) continue;
        // For writing, since a lock over the network may need that.
        const File file(openat(dirfd(listing), entry->d_name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status;
        if (!file.is_open() || fstat(file.descriptor(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (is_marked_unfinished(file) && lock_for_save(file)) unlinkat(dirfd(listing), entry->d_name, 0);
    }
}

// A rename asks only the directory, and would replace a file that its owner has protected.
bool may_replace(const fs::path& file, const struct stat& status) {
    return S_ISREG(status.st_mode) && (status.st_mode & kWriteBits) != 0 && access(file.c_str(), W_OK) == 0;
}

// Makes the rename itself survive a power cut.
void flush_directory_of(const fs::path& file) {
    const File directory(file.parent_path() / ".", O_RDONLY | O_DIRECTORY);
    if (directory.is_open()) fsync(directory.descriptor());
}

bool written(const File& file, std::span<const std::uint8_t> bytes) {
    return write_all(file, bytes) && fsync(file.descriptor()) == 0;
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

std::optional<FileAccess> access_of(const fs::path& file, const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    return FileAccess{.owner = status.st_uid,
                      .group = status.st_gid,
                      .permissions = status.st_mode & kPermissionBits,
                      .attributes = attributes_of(file)};
}

std::string as_directory(const fs::path& path) { return path.is_absolute() ? (path / "").string() : std::string(); }

fs::path program_file() {
    std::error_code unknown;
    return fs::read_symlink("/proc/self/exe", unknown);
}

}  // namespace

std::optional<FileIdentity> file_identity(const std::string& path) {
    const auto status = status_of(path);
    if (!status || S_ISDIR(status->st_mode)) return std::nullopt;
    return identity_of(*status);
}

std::optional<FileRead> read_identified_file(const std::string& path, std::size_t most) {
    base::trace_within("ZNKVSYS:BlockReadF");
    const ProcessorReleased released;

    // Without O_NONBLOCK, opening a pipe would wait for its writer.
    const File file(path, O_RDONLY | O_NONBLOCK);
    struct stat status;
    if (!file.is_open() || fstat(file.descriptor(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    auto bytes = read_up_to(file, std::min<std::size_t>(status.st_size, most));
    if (!bytes) return std::nullopt;
    return FileRead{.bytes = std::move(*bytes), .identity = identity_of(status)};
}

std::optional<std::vector<std::uint8_t>> read_file(const std::string& path, std::size_t most) {
    auto read = read_identified_file(path, most);
    if (!read) return std::nullopt;
    return std::move(read->bytes);
}

std::optional<FileAccess> file_access(const std::string& path) {
    const ProcessorReleased released;
    const auto status = status_of(path);
    return status ? access_of(path, *status) : std::nullopt;
}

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

void remove_file_being_written() {
    if (being_written.named.exchange(false)) unlink(being_written.path.data());
}

void let_file_size_limits_fail_writes() { std::signal(SIGXFSZ, SIG_IGN); }

bool file_exists(const std::string& path) {
    const auto status = status_of(path);
    return status && !S_ISDIR(status->st_mode);
}

bool directory_exists(const std::string& path) {
    const auto status = status_of(path);
    return status && S_ISDIR(status->st_mode);
}

std::vector<DirectoryEntry> list_directory(const std::string& path) {
    const ProcessorReleased released;
    DIR* const directory = opendir(path.empty() ? "." : path.c_str());
    if (!directory) return {};
    const base::ScopeExit close_directory([&] { closedir(directory); });

    std::vector<DirectoryEntry> entries;
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        struct stat status;
        if (name == "." || name == ".." || fstatat(dirfd(directory), entry->d_name, &status, 0) != 0) continue;
        if (S_ISDIR(status.st_mode)) entries.push_back({.name = name, .is_directory = true});
        if (S_ISREG(status.st_mode)) entries.push_back({.name = name, .size = status.st_size});
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return entries;
}

std::string current_directory() {
    std::error_code unknown;
    return as_directory(fs::current_path(unknown));
}

std::string home_directory() {
    const char* home = std::getenv("HOME");
    return as_directory(home ? home : "");
}

std::string program_directory() { return as_directory(program_file().parent_path()); }

std::string absolute_directory(const std::string& path) {
    return as_directory((fs::path(current_directory()) / path).lexically_normal());
}

std::string file_reached(const std::string& path) {
    // ".." after a link leads out of where the link goes, as the system takes it.
    const fs::path whole = fs::path(current_directory()) / path;
    std::error_code unknown;
    const fs::path reached = fs::weakly_canonical(whole, unknown);
    return unknown ? whole.lexically_normal() : reached;
}

std::string program_name() { return program_file().filename(); }

}  // namespace platform
