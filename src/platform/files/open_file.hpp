// An open file of the host's, and the plain reads and writes that reading a file and the saves share.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace platform::files {

namespace fs = std::filesystem;

// Closed as it goes, for a file that is only read; a writer asks close() whether the writes took.
class File {
public:
    File(const fs::path& path, int flags, mode_t mode = 0);
    explicit File(int descriptor) : descriptor_(descriptor) {}
    File(File&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    ~File() { close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool is_open() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }
    bool close();

private:
    int descriptor_;
};

// Links are followed. The processor is released meanwhile.
std::optional<struct stat> status_of(const fs::path& path);

// Fewer where the file ends first.
std::optional<std::vector<std::uint8_t>> read_up_to(const File& file, std::size_t size);

// Written and flushed to the disk.
[[nodiscard]] bool written(const File& file, std::span<const std::uint8_t> bytes);

// Makes a new name in that directory, or one taken away, survive a power cut.
void flush_directory_of(const fs::path& file);

}  // namespace platform::files
