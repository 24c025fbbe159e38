// Access lists and extended attributes, set and read through the system calls alone.
#pragma once

#include <sys/types.h>

#include <initializer_list>
#include <map>
#include <ostream>
#include <string>

namespace drive {

// Who may open a file, and all that it carries besides its bytes.
struct Carried {
    mode_t permissions = 0;
    std::map<std::string, std::string> attributes;

    friend bool operator==(const Carried&, const Carried&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Carried& carried);
};
Carried carried_by(const std::string& path);

// Makes the file -rw-rw----+ with the access list "user::rw- user:1001:rw- group::r-- mask::rw- other::---", which
// grants the group less and user 1001 more than the permissions alone, and gives it the attribute user.note. Empty, or
// why the file system takes them not.
std::string share_with_a_note(const std::string& path);

// An access list in the form that the system takes: version 2, then each entry's tag, permissions and number.
struct AccessEntry {
    unsigned tag;  // 1 the owner, 2 a user, 4 the group, 8 a group, 16 the mask, 32 others
    unsigned permissions;
    unsigned id = ~0u;
};
std::string access_list(std::initializer_list<AccessEntry> entries);

inline constexpr const char* kAccessList = "system.posix_acl_access";

}  // namespace drive
