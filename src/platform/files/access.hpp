// Who may open a save's file: what it takes over of the file that it replaces, or of one that was there before.
#pragma once

#include <sys/stat.h>

#include <optional>

#include "platform/files.hpp"
#include "platform/files/open_file.hpp"

namespace platform::files {

inline constexpr mode_t kNewFileMode = 0666;
inline constexpr mode_t kPermissionBits = 0777;
inline constexpr mode_t kWriteBits = 0222;
inline constexpr mode_t kReadWriteBits = 0666;
inline constexpr mode_t kPrivateMode = S_IRUSR | S_IWUSR;  // its owner's alone

// Nothing if it is no ordinary file. Attributes that cannot be read are left out.
std::optional<FileAccess> access_of(const fs::path& file, const struct stat& status);

// What a new file is given of an earlier one's access, and how far it may be opened.
struct Inheritance {
    std::optional<FileAccess> access;
    // The file that has that access, while it is still there: the attributes are copied from it. Else, or where it
    // cannot be read, those that `access` holds are given.
    fs::path source;
    bool owner = false;      // the owner too, and not only the group
    mode_t owner_needs = 0;  // whatever the access says
    mode_t most = kPermissionBits;

    mode_t mode() const { return access ? (access->permissions | owner_needs) & most : kNewFileMode; }
    // What the file is made with: where it is to take an earlier file's access, its owner's alone until it has it.
    mode_t first_mode() const { return access ? kPrivateMode : kNewFileMode; }
};

// Gives the file, however it was made, the whole of that access: owner and group, access list, permissions and
// attributes. Best effort: some file systems have no owners, permissions or attributes, and the song matters more.
// False where the file would stay open to someone whom the old one kept out.
[[nodiscard]] bool inherit(const File& file, const Inheritance& from);

}  // namespace platform::files
