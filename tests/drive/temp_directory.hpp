// A fresh directory for a test's files. While it lives it is the working directory and the home directory, so that
// relative names land in it and no settings of the developer's are found.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drive {

class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    // The absolute path of a name inside; without a name, the directory with its final "/".
    std::string path(std::string_view name = {}) const;

    // Makes the directories that the name passes through too. Returns the file's path.
    std::string write(std::string_view name, std::string_view text) const;
    std::string write(std::string_view name, std::span<const std::uint8_t> bytes) const;

    // With all that is in it.
    void remove(std::string_view name) const;

    // Throws if there is no such file.
    std::vector<std::uint8_t> read(std::string_view name) const;

    // What the directory holds, sorted.
    std::vector<std::string> names() const;

private:
    std::string path_;
    std::string previous_directory_;
    std::string previous_home_;
};

// Most file systems take a file's times from a clock that moves only with the host's tick. After this, a change to a
// file is given a later change time than any change before it.
void wait_for_the_file_clock();

}  // namespace drive
