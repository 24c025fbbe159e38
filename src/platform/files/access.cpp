#include "platform/files/access.hpp"

#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/files/temporaries.hpp"

namespace platform::files {
namespace {

using Attributes = decltype(FileAccess::attributes);

constexpr const char* kAccessList = "system.posix_acl_access";

// An attribute's value or the list of names, which may grow between the call that sizes it and the one that reads it.
template <class Read>
std::optional<std::vector<char>> read_sized(const Read& read) {
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return std::nullopt;
        std::vector<char> bytes(size);
        const ssize_t count = read(bytes.data(), bytes.size());
        if (count >= 0) {
            bytes.resize(count);
            return bytes;
        }
        if (errno != ERANGE) return std::nullopt;
    }
}

// A file system without them has none.
Attributes attributes_of(const fs::path& file) {
    const auto names = read_sized([&](char* list, std::size_t size) { return listxattr(file.c_str(), list, size); });
    Attributes attributes;
    if (!names) return attributes;
    for (const char* name = names->data(); name < names->data() + names->size(); name += std::strlen(name) + 1) {
        if (std::string_view(name) == kUnfinished) continue;
        const auto value =
            read_sized([&](char* bytes, std::size_t size) { return getxattr(file.c_str(), name, bytes, size); });
        if (value) attributes.emplace_back(name, std::vector<std::uint8_t>(value->begin(), value->end()));
    }
    return attributes;
}

const std::vector<std::uint8_t>* access_list_in(const FileAccess& access) {
    for (const auto& [name, value] : access.attributes) {
        if (name == kAccessList) return &value;
    }
    return nullptr;
}

// The permissions that let nobody in whom the access list kept out, where the list itself cannot be set: the owning
// group is given only what the list gave the group, everyone else only what it gave others, and a user or a group
// that it names, who may be in either, no more than the list gave them.
mode_t granted_without(const std::vector<std::uint8_t>& list) {
    constexpr std::size_t kHeader = 4, kEntry = 8;
    constexpr std::uint32_t kVersion = 2;
    constexpr unsigned kNamedUser = 0x02, kGroup = 0x04, kNamedGroup = 0x08, kMask = 0x10, kOthers = 0x20;
    const auto little_endian = [&](std::size_t at, int bytes) {
        std::uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = value << 8 | list[at + i];
        return value;
    };
    if (list.size() < kHeader || (list.size() - kHeader) % kEntry != 0 || little_endian(0, 4) != kVersion) {
        return S_IRWXU;
    }
    mode_t group = 0, others = 0, mask = 07, named = 07;
    for (std::size_t at = kHeader; at < list.size(); at += kEntry) {
        const unsigned tag = little_endian(at, 2);
        const mode_t granted = little_endian(at + 2, 2) & 07;
        if (tag == kGroup) group = granted;
        if (tag == kOthers) others = granted;
        if (tag == kMask) mask = granted;
        if (tag == kNamedUser || tag == kNamedGroup) named &= granted;
    }
    named &= mask;
    return S_IRWXU | (group & mask & named) << 3 | (others & named);
}

}  // namespace

std::optional<FileAccess> access_of(const fs::path& file, const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    return FileAccess{.owner = status.st_uid,
                      .group = status.st_gid,
                      .permissions = status.st_mode & kPermissionBits,
                      .attributes = attributes_of(file)};
}

// A chmod after the access list only narrows it, and until then the file is private.
bool inherit(const File& file, const Inheritance& from) {
    if (!from.access) return true;
    const FileAccess& access = *from.access;
    const int descriptor = file.descriptor();
    if (!from.owner || fchown(descriptor, access.owner, access.group) != 0) {
        std::ignore = fchown(descriptor, -1, access.group);
    }

    const std::vector<std::uint8_t>* const list = access_list_in(access);
    bool list_taken = true;
    for (const auto& [name, value] : access.attributes) {
        const bool taken = fsetxattr(descriptor, name.c_str(), value.data(), value.size(), 0) == 0;
        if (&value == list) list_taken = taken;
    }
    // The directory's default list is for files that have none of their own, and may let in others than the old one.
    if (!list || !list_taken) fremovexattr(descriptor, kAccessList);
    // Only now: the file is its owner's alone until it has the list, which the permissions would open to others.
    fchmod(descriptor, from.mode());

    struct stat status;
    if (fstat(descriptor, &status) != 0) return false;
    mode_t most = from.most & (list_taken ? kPermissionBits : granted_without(*list));
    const mode_t now = status.st_mode & kPermissionBits;
    // Another group's members are only as welcome as anyone.
    if (status.st_gid != access.group) most &= ~S_IRWXG | (now & most & S_IRWXO) << 3;
    const mode_t settled = (from.mode() | from.owner_needs) & most;
    // Some file systems, such as those of memory sticks, give every file execute rights and take no change to them,
    // which lets nobody read or write it. A file made private until now is otherwise to be as open as it should.
    return settled == now || fchmod(descriptor, settled) == 0 || ((now ^ settled) & kReadWriteBits) == 0;
}

}  // namespace platform::files
