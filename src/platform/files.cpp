/*
 * Looks up, reads and lists the host's files, and works out directory paths. Failures come back as
 * nullopt or an empty value, so callers must check for them. Reading, listing and asking for
 * access hold a ProcessorReleased while they use the disk. Paths of directories pass through
 * as_directory(), which gives them their common form.
 */
#include "platform/files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "base/scope.hpp"
#include "base/trace.hpp"
#include "platform/files/access.hpp"
#include "platform/files/open_file.hpp"
#include "platform/machine.hpp"

namespace platform {
namespace {

using files::File;
using files::status_of;
namespace fs = std::filesystem;

FileIdentity identity_of(const struct stat& status) {
    return {.device = status.st_dev,
            .inode = status.st_ino,
            .size = status.st_size,
            .modified_seconds = status.st_mtim.tv_sec,
            .modified_nanoseconds = status.st_mtim.tv_nsec,
            .changed_seconds = status.st_ctim.tv_sec,
            .changed_nanoseconds = status.st_ctim.tv_nsec};
}

// Appending an empty name adds a slash only where none is at the end: "/a" and "/a/" both give
// "/a/". A relative or empty path counts as unknown and gives an empty string.
std::string as_directory(const fs::path& path) { return path.is_absolute() ? (path / "").string() : std::string(); }

// Empty if the link cannot be read, and so are then the program's directory and name.
fs::path program_file() {
    std::error_code unknown;
    return fs::read_symlink("/proc/self/exe", unknown);
}

}  // namespace

std::optional<FileIdentity> file_identity(const std::string& path) {
    const auto status = status_of(path);
    // Only directories are refused here; a pipe or a device has an identity too, though
    // read_identified_file() will not read it.
    if (!status || S_ISDIR(status->st_mode)) return std::nullopt;
    return identity_of(*status);
}

std::optional<FileRead> read_identified_file(const std::string& path, std::size_t most) {
    base::trace_within("ZNKVSYS:BlockReadF");
    const ProcessorReleased released;

    // Without O_NONBLOCK, opening a pipe would wait for its writer.
    const File file(path, O_RDONLY | O_NONBLOCK);
    struct stat status;
    // Asks the open descriptor and not the path, so that type, size and identity belong to the
    // very file that is read, even if another takes its name meanwhile.
    if (!file.is_open() || fstat(file.descriptor(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    // The size at opening is a limit as well: a file of 3000 bytes that grows during the read
    // still gives no more than 3000.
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
    return status ? files::access_of(path, *status) : std::nullopt;
}

// With the signal ignored, a write past the limit returns the error EFBIG.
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
    // An empty path stands for the working directory; opendir() would fail on it.
    DIR* const directory = opendir(path.empty() ? "." : path.c_str());
    if (!directory) return {};
    const base::ScopeExit close_directory([&] { closedir(directory); });

    std::vector<DirectoryEntry> entries;
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        struct stat status;
        // Looks the name up in the open directory, so no path has to be joined. Links are
        // followed, so a broken one fails here and is left out.
        if (name == "." || name == ".." || fstatat(dirfd(directory), entry->d_name, &status, 0) != 0) continue;
        if (S_ISDIR(status.st_mode)) entries.push_back({.name = name, .is_directory = true});
        // Pipes, sockets and devices match neither test and are not listed.
        if (S_ISREG(status.st_mode)) entries.push_back({.name = name, .size = status.st_size});
    }
    // readdir() promises no order. Comparing bytes puts "B" before "a".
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
    // An absolute `path` replaces the working directory when joined. From "/home/a/", "../b/./c"
    // becomes "/home/b/c/"; this works on the text alone, without looking at links.
    return as_directory((fs::path(current_directory()) / path).lexically_normal());
}

std::string file_reached(const std::string& path) {
    // ".." after a link leads out of where the link goes, as the system takes it.
    const fs::path whole = fs::path(current_directory()) / path;
    std::error_code unknown;
    // Follows links before it applies "..": where /a/link leads to /b/c, "/a/link/../x" gives
    // "/b/x". The part that does not exist is only tidied as text, as is the whole path if this
    // fails.
    const fs::path reached = fs::weakly_canonical(whole, unknown);
    return unknown ? whole.lexically_normal() : reached;
}

std::string program_name() { return program_file().filename(); }

}  // namespace platform
