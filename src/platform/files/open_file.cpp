/*
 * Wraps a descriptor that is closed once, and moves whole buffers through it by repeating calls
 * that are interrupted or do only part.
 */
#include "platform/files/open_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/machine.hpp"

namespace platform::files {

File::File(const fs::path& path, int flags, mode_t mode) : descriptor_(open(path.c_str(), flags | O_CLOEXEC, mode)) {}

// The descriptor is forgotten before the close, so the destructor never repeats even a failed one;
// a second call returns false.
bool File::close() { return is_open() && ::close(std::exchange(descriptor_, -1)) == 0; }

std::optional<struct stat> status_of(const fs::path& path) {
    const ProcessorReleased released;
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return status;
}

std::optional<std::vector<std::uint8_t>> read_up_to(const File& file, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = read(file.descriptor(), bytes.data() + done, size - done);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) return std::nullopt;
        // An interrupted read, -1 with EINTR, passes both tests above and is tried again.
        if (count > 0) done += count;
    }
    bytes.resize(done);
    return bytes;
}

namespace {

bool write_all(const File& file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        // It may take only part: of 10 bytes, 4 written leave 6 for the next round.
        const ssize_t count = write(file.descriptor(), bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

}  // namespace

bool written(const File& file, std::span<const std::uint8_t> bytes) {
    return write_all(file, bytes) && fsync(file.descriptor()) == 0;
}

void flush_directory_of(const fs::path& file) {
    // A bare file name has an empty parent, which the dot turns into the current directory.
    const File directory(file.parent_path() / ".", O_RDONLY | O_DIRECTORY);
    if (directory.is_open()) fsync(directory.descriptor());
}

}  // namespace platform::files
