#include "platform/files/under_way.hpp"

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>

#include "platform/host.hpp"

namespace platform {
namespace files {
namespace {

struct BeingWritten {
    std::array<char, PATH_MAX> path{};
    std::atomic<bool> named = false;
};
BeingWritten being_written;
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler takes it");

}  // namespace

WrittenAs::WrittenAs(const std::filesystem::path& temporary) {
    const std::string& name = temporary.native();
    if (name.size() >= being_written.path.size()) return;
    *std::copy(name.begin(), name.end(), being_written.path.begin()) = '\0';
    being_written.named = true;
}

void WrittenAs::renamed() { being_written.named = false; }

}  // namespace files

void remove_file_being_written() {
    if (files::being_written.named.exchange(false)) unlink(files::being_written.path.data());
}

}  // namespace platform
