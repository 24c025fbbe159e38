/*
 * Gives a test a fresh directory as both HOME and working directory, and puts the former ones back
 * when the object goes. Both settings belong to the whole process, so objects that overlap must
 * end in the reverse order of their making. A separate helper waits for the clock behind file
 * times to tick.
 */
#include "drive/temp_directory.hpp"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <utility>

#include "base/bytes.hpp"

namespace drive {

namespace fs = std::filesystem;

TempDirectory::TempDirectory() : previous_directory_(fs::current_path()) {
    std::string name = fs::temp_directory_path() / "zenkovra-XXXXXX";
    // mkdtemp replaces the X's in place, so name holds the real directory from here on.
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make " + name);
    // Symbolic links are resolved, and the empty last part adds a trailing slash, which path()
    // relies on when it simply appends a name.
    path_ = fs::canonical(name) / "";

    if (const char* home = std::getenv("HOME")) previous_home_ = home;
    setenv("HOME", path_.c_str(), /*replace=*/1);
    fs::current_path(path_);
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    setenv("HOME", previous_home_.c_str(), /*replace=*/1);
    // The working directory moves out before the tree is deleted. The error codes keep both calls
    // from throwing out of a destructor.
    fs::current_path(previous_directory_, ignored);
    fs::remove_all(path_, ignored);
}

std::string TempDirectory::path(std::string_view name) const { return path_ + std::string(name); }

std::string TempDirectory::write(std::string_view name, std::string_view text) const {
    const fs::path file = path(name);
    fs::create_directories(file.parent_path());
    // The flush brings a failed write to light while the stream can still be tested; closing it in
    // the destructor would report nothing.
    if (!(std::ofstream(file, std::ios::binary) << text << std::flush))
        throw std::runtime_error("cannot write " + path(name));
    return file;
}

std::string TempDirectory::write(std::string_view name, std::span<const std::uint8_t> bytes) const {
    return write(name, base::as_text(bytes));
}

// Takes a file or a whole tree, and a name that does not exist is no error. An empty name means
// the directory itself.
void TempDirectory::remove(std::string_view name) const { fs::remove_all(path(name)); }

std::vector<std::uint8_t> TempDirectory::read(std::string_view name) const {
    std::ifstream file(path(name), std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path(name));
    return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::string> TempDirectory::names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(path_)) found.push_back(entry.path().filename());
    // Directory iteration has no specified order, so sorting gives tests a stable list.
    std::sort(found.begin(), found.end());
    return found;
}

// Linux commonly stamps files from this coarse clock, which moves in ticks of some milliseconds,
// so two writes within one tick can carry equal times. Calling this between them lets the second
// get a later one.
void wait_for_the_file_clock() {
    const auto coarse_now = [] {
        timespec now;
        clock_gettime(CLOCK_REALTIME_COARSE, &now);
        return std::pair{now.tv_sec, now.tv_nsec};
    };
    const auto start = coarse_now();
    while (coarse_now() == start) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace drive
