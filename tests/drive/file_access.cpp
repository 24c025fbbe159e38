/*
 * Reads a file's permissions and extended attributes into a value that can be compared and
 * printed, and sets up a file that has an access list and a note. The access list is built byte by
 * byte in the system's form and set like any other attribute, so carried_by() finds it again among
 * the attributes.
 */
#include "drive/file_access.hpp"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <iomanip>
#include <vector>

namespace drive {
namespace {

// The lowest byte goes first: 1001 is 3E9h, and in four bytes becomes E9 03 00 00.
void put_little_endian(std::string& bytes, unsigned value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
}

std::string attribute(const std::string& path, const char* name) {
    // 64 KiB is the most that Linux allows for one value, so there is no need to ask for the size
    // first.
    std::vector<char> value(1 << 16);
    const ssize_t size = getxattr(path.c_str(), name, value.data(), value.size());
    return size < 0 ? std::string("(unreadable)") : std::string(value.data(), size);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Carried& carried) {
    out << std::oct << carried.permissions << std::dec;
    for (const auto& [name, value] : carried.attributes) {
        out << ' ' << name << '=';
        // The width holds for one output only and is set again for each byte. The mask makes an
        // int of the char without its sign, so FFh prints as ff.
        for (const char byte : value) out << std::hex << std::setw(2) << std::setfill('0') << (byte & 0xFF);
        out << std::dec;
    }
    return out;
}

Carried carried_by(const std::string& path) {
    Carried carried;
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) carried.permissions = status.st_mode & 0777;
    std::vector<char> names(1 << 16);
    const ssize_t size = listxattr(path.c_str(), names.data(), names.size());
    // The names lie one after another, each ended by a zero byte. A failed call gives a negative
    // size and so no attributes.
    for (const char* name = names.data(); size > 0 && name < names.data() + size; name += std::strlen(name) + 1) {
        carried.attributes[name] = attribute(path, name);
    }
    return carried;
}

std::string access_list(std::initializer_list<AccessEntry> entries) {
    std::string bytes;
    put_little_endian(bytes, 2, 4);
    for (const AccessEntry& entry : entries) {
        put_little_endian(bytes, entry.tag, 2);
        put_little_endian(bytes, entry.permissions, 2);
        put_little_endian(bytes, entry.id, 4);
    }
    return bytes;
}

std::string share_with_a_note(const std::string& path) {
    const std::string list = access_list({{1, 6}, {2, 6, 1001}, {4, 4}, {16, 6}, {32, 0}});
    if (chmod(path.c_str(), 0660) != 0) return "cannot change the permissions of " + path;
    if (setxattr(path.c_str(), "user.note", "for the band", 12, 0) != 0) {
        return std::string("the file system takes no attributes of users: ") + std::strerror(errno);
    }
    // From here on the group bits of the mode show the mask, 6, and not the group's own 4, so the
    // permissions still read 660.
    if (setxattr(path.c_str(), kAccessList, list.data(), list.size(), 0) != 0) {
        return std::string("the file system takes no access lists: ") + std::strerror(errno);
    }
    return {};
}

}  // namespace drive
