#include "platform/files/access.hpp"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/files/temporaries.hpp"

namespace platform::files {
namespace {

using Attributes = decltype(FileAccess::attributes);

struct FreedByLibacl {
    void operator()(void* object) const { acl_free(object); }
};
using AccessList = std::unique_ptr<std::remove_pointer_t<acl_t>, FreedByLibacl>;

constexpr const char* kAccessList = "system.posix_acl_access";
constexpr std::string_view kPosixLists = "system.posix_acl_";

// As the permissions of others.
constexpr std::array<std::pair<acl_perm_t, mode_t>, 3> kRights{
    {{ACL_READ, S_IROTH}, {ACL_WRITE, S_IWOTH}, {ACL_EXECUTE, S_IXOTH}}};

// What a copy takes along, as /etc/xattr.conf says: not what belongs to one file system or to one file alone. Of the
// attributes that it names as permissions, the access list is carried with the permissions and the others, such as
// NFSv4's lists, as they are. A save's own mark is of the one file that it was given to.
int is_carried(const char* name, error_context* context) {
    const std::string_view attribute(name);
    if (attribute == kUnfinished || attribute.starts_with(kPosixLists)) return false;
    return attr_copy_action(name, context) != ATTR_ACTION_SKIP;
}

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
        if (!is_carried(name, nullptr)) continue;
        const auto value =
            read_sized([&](char* bytes, std::size_t size) { return getxattr(file.c_str(), name, bytes, size); });
        if (value) attributes.emplace_back(name, std::vector<std::uint8_t>(value->begin(), value->end()));
    }
    return attributes;
}

// Empty where the permissions tell all, or where the file system has no lists.
std::string access_list_of(const fs::path& file) {
    const AccessList list(acl_get_file(file.c_str(), ACL_TYPE_ACCESS));
    if (!list || acl_equiv_mode(list.get(), nullptr) == 0) return {};
    const std::unique_ptr<char, FreedByLibacl> text(acl_to_any_text(list.get(), nullptr, ',', TEXT_NUMERIC_IDS));
    return text ? text.get() : "";
}

template <class Visit>
void for_each_entry(acl_t list, const Visit& visit) {
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(list, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag;
        if (acl_get_tag_type(entry, &tag) == 0) visit(tag, entry);
    }
}

mode_t rights_of(acl_entry_t entry) {
    acl_permset_t rights;
    mode_t mode = 0;
    if (acl_get_permset(entry, &rights) != 0) return mode;
    for (const auto& [right, bit] : kRights) {
        if (acl_get_perm(rights, right) == 1) mode |= bit;
    }
    return mode;
}

void give(acl_entry_t entry, mode_t rights) {
    acl_permset_t permset;
    if (acl_get_permset(entry, &permset) != 0) return;
    acl_clear_perms(permset);
    for (const auto& [right, bit] : kRights) {
        if ((rights & bit) != 0) acl_add_perm(permset, right);
    }
    acl_set_permset(entry, permset);
}

// The file's group is another than the old one's, and its members are only as welcome as anyone. The mask, which
// the permissions show as the group's and which tools that know no lists take for it, then grants no more than the
// list does.
void welcome_group_as_others(AccessList& list) {
    acl_entry_t group = nullptr;
    mode_t others = 0, mask = 07;
    for_each_entry(list.get(), [&](acl_tag_t tag, acl_entry_t entry) {
        if (tag == ACL_GROUP_OBJ) group = entry;
        if (tag == ACL_OTHER) others = rights_of(entry);
        if (tag == ACL_MASK) mask = rights_of(entry);
    });
    if (group) give(group, rights_of(group) & others);
    acl_t changed = list.release();
    acl_calc_mask(&changed);
    list.reset(changed);
    for_each_entry(list.get(), [&](acl_tag_t tag, acl_entry_t entry) {
        if (tag == ACL_MASK) give(entry, rights_of(entry) & mask);
    });
}

// The list as the file keeps it, its owner given what it needs and everyone held to the most that the file may
// grant, before it lets anyone in: whoever opens the file meanwhile could read all that is written to it later.
void settle(AccessList& list, const Inheritance& from) {
    for_each_entry(list.get(), [&](acl_tag_t tag, acl_entry_t entry) {
        constexpr int kOwner = 6, kGroupClass = 3;
        if (tag == ACL_USER_OBJ) give(entry, (rights_of(entry) | from.owner_needs >> kOwner) & from.most >> kOwner);
        if (tag == ACL_MASK) give(entry, rights_of(entry) & from.most >> kGroupClass);
        if (tag == ACL_OTHER) give(entry, rights_of(entry) & from.most);
    });
}

// The permissions that let nobody in whom the access list kept out, where the list itself cannot be set: the owning
// group is given only what the list gave the group, everyone else only what it gave others, and a user or a group
// that it names, who may be in either, no more than the list gave them.
mode_t granted_without(acl_t list) {
    mode_t group = 0, others = 0, named = 07;
    for_each_entry(list, [&](acl_tag_t tag, acl_entry_t entry) {
        const mode_t rights = rights_of(entry);
        if (tag == ACL_GROUP_OBJ) group = rights;
        if (tag == ACL_OTHER) others = rights;
        // The mask limits everyone that the list names.
        if (tag == ACL_USER || tag == ACL_GROUP || tag == ACL_MASK) named &= rights;
    });
    return S_IRWXU | (group & named) << 3 | (others & named);
}

// From the file itself while it is there, else as they were known.
void copy_attributes(int descriptor, const Inheritance& from) {
    if (!from.source.empty()) {
        const File source(from.source, O_RDONLY | O_NONBLOCK | O_NOCTTY);
        struct stat status;
        if (source.is_open() && fstat(source.descriptor(), &status) == 0 && S_ISREG(status.st_mode)) {
            std::ignore = attr_copy_fd(from.source.c_str(), source.descriptor(), "", descriptor, is_carried, nullptr);
            return;
        }
    }
    for (const auto& [name, value] : from.access->attributes) {
        if (is_carried(name.c_str(), nullptr)) {
            std::ignore = fsetxattr(descriptor, name.c_str(), value.data(), value.size(), 0);
        }
    }
}

}  // namespace

std::optional<FileAccess> access_of(const fs::path& file, const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    return FileAccess{.owner = status.st_uid,
                      .group = status.st_gid,
                      .permissions = status.st_mode & kPermissionBits,
                      .access_list = access_list_of(file),
                      .attributes = attributes_of(file)};
}

bool inherit(const File& file, const Inheritance& from) {
    if (!from.access) return true;
    const FileAccess& access = *from.access;
    const int descriptor = file.descriptor();
    if (!from.owner || fchown(descriptor, access.owner, access.group) != 0) {
        std::ignore = fchown(descriptor, -1, access.group);
    }
    copy_attributes(descriptor, from);

    struct stat status;
    if (fstat(descriptor, &status) != 0) return false;
    const bool group_kept = status.st_gid == access.group;
    AccessList list(access.access_list.empty() ? nullptr : acl_from_text(access.access_list.c_str()));
    if (list && !group_kept) welcome_group_as_others(list);
    if (list) settle(list, from);

    mode_t granted = access.permissions, most = from.most;
    if (list && acl_valid(list.get()) == 0 && acl_set_fd(descriptor, list.get()) == 0) {
        // The list set the permissions too, the group's being its mask.
        if (fstat(descriptor, &status) != 0) return false;
        granted = status.st_mode & kPermissionBits;
    } else {
        // The directory's default list is for files that have none of their own, and may let in others than the old
        // one.
        fremovexattr(descriptor, kAccessList);
        if (!access.access_list.empty()) most &= list ? granted_without(list.get()) : S_IRWXU;
        // Another group's members are only as welcome as anyone.
        if (!group_kept) most &= ~S_IRWXG | (granted & most & S_IRWXO) << 3;
    }
    const mode_t settled = (granted | from.owner_needs) & most;
    if (fchmod(descriptor, settled) == 0) return true;
    // Some file systems, such as those of memory sticks, give every file execute rights and take no change to them,
    // which lets nobody read or write it. A file made private until now is otherwise to be as open as it should.
    return fstat(descriptor, &status) == 0 && ((status.st_mode ^ settled) & kReadWriteBits) == 0;
}

}  // namespace platform::files
