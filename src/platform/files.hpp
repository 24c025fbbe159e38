// The host's files. Paths are the host's bytes, of any length and in their real case; the working directory never
// changes. The processor is released while the disk is busy, so the timer handler runs during these calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Far beyond the largest song, and small enough that a film picked by mistake does no harm.
inline constexpr std::size_t kMostBytesRead = 16 << 20;

// Tells one state of a file from another without reading it: a write changes its size or its times, and a file put in
// its place has another inode. The modification time may be set back by anyone (touch -r, cp -p, sync tools), the
// change time by no one.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_seconds = 0;
    std::int64_t modified_nanoseconds = 0;
    std::int64_t changed_seconds = 0;
    std::int64_t changed_nanoseconds = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Links are followed. Nothing if there is no such file, or it is a directory.
std::optional<FileIdentity> file_identity(const std::string& path);

struct FileRead {
    std::vector<std::uint8_t> bytes;
    FileIdentity identity;  // as the file was opened, so a change while it is read counts as one made after
};

// The file's bytes, or the first `most` of them. Nothing if it cannot be read or is not an ordinary file.
std::optional<FileRead> read_identified_file(const std::string& path, std::size_t most = kMostBytesRead);
std::optional<std::vector<std::uint8_t>> read_file(const std::string& path, std::size_t most = kMostBytesRead);

// Who may open a file: its owner and group, its permissions and its access list, and the extended attributes that a
// copy takes along. Attributes that cannot be read are left out.
struct FileAccess {
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    std::uint32_t permissions = 0;
    // In the long text form with numbers for names, as in "user::rw-,user:1001:rw-,group::r--,mask::rw-,other::---";
    // empty where the permissions tell all.
    std::string access_list;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> attributes;  // by name

    friend bool operator==(const FileAccess&, const FileAccess&) = default;
};

// Links are followed. Nothing if it is no ordinary file.
std::optional<FileAccess> file_access(const std::string& path);

enum class SaveResult {
    saved,
    cannot_create,  // no such directory, no permission, a read-only file or disk
    disk_full,      // a write, the flush or the close failed
};

// Writes beside the target, flushes and renames, so that any failure leaves the old file whole and nothing else
// behind. What a save that was killed left in that directory goes first, where it is surely a save's: nothing else is
// ever removed. The old file's access is kept, its access list and other attributes too; where the list cannot be
// set, the file is opened to nobody that it kept out. Where there is no file, it is given the access `known`, that of
// the file as it was last seen, if any. A symbolic link is written through.
[[nodiscard]] SaveResult save_file(const std::string& path, std::span<const std::uint8_t> bytes,
                                   const std::optional<FileAccess>& known = std::nullopt);

enum class NewFileResult {
    saved,
    name_taken,  // by a file, a directory or a link, even one that is broken
    cannot_create,
    disk_full,
};

// As save_file(), but only as a new file: no file is ever replaced, not even one that another program makes meanwhile.
// A copy of the file at `copy_of` takes its access, or where it is gone the access `known` that it had; and it is
// never more open to others than `known`. The copy is its writer's to change, and never executable.
[[nodiscard]] NewFileResult save_new_file(const std::string& path, std::span<const std::uint8_t> bytes,
                                          const std::string& copy_of = {},
                                          const std::optional<FileAccess>& known = std::nullopt);

// From now on a limit on the size of files makes a write past it fail, as a full disk does, rather than end the program
// by its signal. The back ends ask for it before the program starts, since libraries write files too: the sound
// server's sizes its shared memory beyond the limits that some shells and batch systems set. A save makes sure of it.
void let_file_size_limits_fail_writes();

// Links are followed. A directory is not a file.
bool file_exists(const std::string& path);
bool directory_exists(const std::string& path);

struct DirectoryEntry {
    std::string name;
    bool is_directory = false;
    std::int64_t size = 0;
};

// The ordinary files and the directories, links followed, without "." and "..", sorted by the bytes of their names.
// Empty if the directory cannot be read.
std::vector<DirectoryEntry> list_directory(const std::string& path);

// Absolute paths that end in "/"; empty if unknown.
std::string current_directory();
std::string home_directory();
std::string program_directory();

// A directory's path in that form, with "." and ".." worked out. A relative one counts from the working directory.
std::string absolute_directory(const std::string& path);

// The file that a path leads to, as an absolute path with every link on the way followed as far as it exists: two
// paths that give the same name the same file.
std::string file_reached(const std::string& path);

// The program file's name, without its directory.
std::string program_name();

}  // namespace platform
