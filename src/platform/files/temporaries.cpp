#include "platform/files/temporaries.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <csignal>
#include <optional>
#include <string>
#include <tuple>

#include "base/scope.hpp"

namespace platform::files {
namespace {

std::optional<std::string> own_mark(const File& file) {
    struct stat status;
    if (fstat(file.descriptor(), &status) != 0) return std::nullopt;
    return std::to_string(status.st_ino);
}

bool is_marked_unfinished(const File& file) {
    const auto mark = own_mark(file);
    std::array<char, 32> value;
    const ssize_t size = fgetxattr(file.descriptor(), kUnfinished, value.data(), value.size());
    return mark && size >= 0 && std::string_view(value.data(), size) == *mark;
}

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

}  // namespace

fs::path temporary_beside(const fs::path& target, int attempt) {
    return target.parent_path() /
           (std::string(kTemporaryPrefix) + std::to_string(getpid()) + '-' + std::to_string(attempt));
}

File unnamed_in(const fs::path& directory, mode_t mode) {
    if (access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return File(-1);
    }
    return File(directory.empty() ? fs::path(".") : directory, O_TMPFILE | O_WRONLY, mode);
}

bool makes_no_unnamed_files(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

bool give_name(const File& unnamed, const fs::path& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(unnamed.descriptor());
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

void mark_unfinished(const File& file) {
    if (const auto mark = own_mark(file)) {
        std::ignore = fsetxattr(file.descriptor(), kUnfinished, mark->data(), mark->size(), 0);
    }
}

void mark_finished(const File& file) { std::ignore = fremovexattr(file.descriptor(), kUnfinished); }

bool lock_for_save(const File& file) { return flock(file.descriptor(), LOCK_EX | LOCK_NB) == 0; }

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

}  // namespace platform::files
