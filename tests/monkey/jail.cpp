#include "monkey/jail.hpp"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <tuple>

namespace monkey {
namespace {

bool change_root(const char* directory) { return chroot(directory) == 0 && chdir("/") == 0; }

// In a user namespace of its own, anybody may change the root. Files can be made there only once the user has a name.
bool become_root_of_nothing() {
    const auto tell = [](const char* path, const std::string& text) {
        const int file = open(path, O_WRONLY);
        const bool told = write(file, text.data(), text.size()) > 0;
        close(file);
        return told;
    };
    const std::string user = "0 " + std::to_string(geteuid()) + " 1";
    const std::string group = "0 " + std::to_string(getegid()) + " 1";
    return unshare(CLONE_NEWUSER) == 0 && tell("/proc/self/setgroups", "deny") && tell("/proc/self/uid_map", user) &&
           tell("/proc/self/gid_map", group);
}

}  // namespace

Jail::Jail(const std::string& directory)
    : real_root_(open("/", O_RDONLY | O_DIRECTORY)),
      locked_(change_root(directory.c_str()) || (become_root_of_nothing() && change_root(directory.c_str()))) {}

Jail::~Jail() {
    if (locked_ && fchdir(real_root_) == 0) std::ignore = change_root(".");
    close(real_root_);
}

}  // namespace monkey
