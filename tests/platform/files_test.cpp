#include "platform/files.hpp"

#include <attr/libattr.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <tuple>
#include <vector>

#include "drive/file_access.hpp"
#include "drive/temp_directory.hpp"
#include "drive/traced.hpp"
#include "platform/headless/headless.hpp"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using Bytes = std::vector<std::uint8_t>;

const Bytes kOld{1, 2, 3};
const Bytes kNew(10'000, 7);

constexpr const char* kUnfinished = "user.zenkovra.unfinished";

class Files : public testing::Test {
protected:
    drive::TempDirectory directory;
};

// What a save gives where a file can take only half of the new contents, as on a disk that fills up.
auto with_room_for_half(const auto& save) {
    rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit half{kNew.size() / 2, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &half);
    const auto result = save();
    setrlimit(RLIMIT_FSIZE, &before);
    return result;
}

struct Status {
    ino_t inode;
    gid_t group;
    mode_t permissions;
};

Status status_of(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return {status.st_ino, status.st_gid, status.st_mode & 07777};
}

TEST_F(Files, SaveThatFailsHalfWayLeavesTheOldFileAndNothingElse) {
    directory.write("song.q9m", kOld);
    EXPECT_EQ(with_room_for_half([] { return save_file("song.q9m", kNew); }), SaveResult::disk_full);
    EXPECT_EQ(directory.read("song.q9m"), kOld);
    EXPECT_THAT(directory.names(), ElementsAre("song.q9m"));
}

TEST_F(Files, SaveLeavesAWriteProtectedFileAlone) {
    directory.write("song.q9m", kOld);
    chmod("song.q9m", 0444);
    EXPECT_EQ(save_file("song.q9m", kNew), SaveResult::cannot_create);
    EXPECT_EQ(read_file("song.q9m"), kOld);
}

TEST_F(Files, SaveKeepsPermissionsAndWritesThroughLinks) {
    directory.write("real/song.q9m", kOld);
    chmod("real/song.q9m", 0646);
    ASSERT_EQ(symlink("song.q9m", "real/near"), 0);
    ASSERT_EQ(symlink("real/near", "far"), 0);
    ASSERT_EQ(symlink("real/unborn.q9m", "dangling"), 0);

    EXPECT_EQ(save_file("far", kNew), SaveResult::saved);
    EXPECT_EQ(read_file("real/song.q9m"), kNew);
    struct stat status;
    stat("real/song.q9m", &status);
    EXPECT_EQ(status.st_mode & 0777, 0646);

    EXPECT_EQ(save_file("dangling", kNew), SaveResult::saved);
    EXPECT_EQ(read_file("real/unborn.q9m"), kNew);
}

TEST_F(Files, SaveTakesTheLongestNameAndRefusesWhatIsNoFile) {
    EXPECT_EQ(save_file(directory.path(std::string(255, 'n')), kNew), SaveResult::saved);

    mkdir("folder", 0777);
    mkfifo("pipe", 0666);
    ASSERT_EQ(symlink("loop", "loop"), 0);
    for (const char* path : {"missing/song.q9m", "folder", "pipe", "loop", ""}) {
        EXPECT_EQ(save_file(path, kNew), SaveResult::cannot_create) << path;
        EXPECT_EQ(read_file(path), std::nullopt) << path;
    }
    EXPECT_EQ(directory.names().size(), 4);
}

TEST_F(Files, NewFileIsSavedWholeAndNeverOverAnything) {
    directory.write("taken", kOld);
    mkdir("folder", 0777);
    ASSERT_EQ(symlink("nowhere", "dangling"), 0);
    for (const char* path : {"taken", "folder", "dangling"}) {
        EXPECT_EQ(save_new_file(path, kNew), NewFileResult::name_taken) << path;
    }
    EXPECT_EQ(save_new_file("missing/new", kNew), NewFileResult::cannot_create);
    EXPECT_EQ(save_new_file("new", kNew), NewFileResult::saved);

    EXPECT_EQ(read_file("new"), kNew);
    EXPECT_EQ(read_file("taken"), kOld);
    EXPECT_THAT(directory.names(), ElementsAre("dangling", "folder", "new", "taken"));
}

// A copy is no more open to others than the file that it copies.
TEST_F(Files, NewFileThatCopiesAFileTakesItsPermissions) {
    // Read-only, and for its owner alone; the copy is still the writer's to change.
    directory.write("private", kOld);
    chmod("private", 0400);
    EXPECT_EQ(save_new_file("copy", kNew, "private"), NewFileResult::saved);
    EXPECT_EQ(save_new_file("of nothing", kNew, "missing"), NewFileResult::saved);

    const mode_t mask = umask(0);
    umask(mask);
    struct stat copy {
    }, of_nothing{};
    stat("copy", &copy);
    stat("of nothing", &of_nothing);
    EXPECT_EQ(copy.st_mode & 0777, 0600);
    EXPECT_EQ(of_nothing.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(read_file("copy"), kNew);
}

// Index data that desktop search tools keep, which Debian's /etc/xattr.conf tells a copy to leave out.
constexpr const char* kIndexData = "user.Beagle.AttrTime";

// What a copy of a file takes along of attributes besides the access list is what /etc/xattr.conf says; a save's mark,
// which a file keeps where the save was ended at the wrong moment, it never takes.
void give_what_no_copy_takes(const std::string& path) {
    if (attr_copy_action(kIndexData, nullptr) == ATTR_ACTION_SKIP) setxattr(path.c_str(), kIndexData, "1", 1, 0);
    setxattr(path.c_str(), kUnfinished, "1", 1, 0);
}

// What a save must keep of a file: the access list, which tells more than the permissions, and the other attributes.
TEST_F(Files, SaveKeepsTheAccessListAndTheAttributes) {
    directory.write("song.q9m", kOld);
    if (const std::string why = drive::share_with_a_note("song.q9m"); !why.empty()) GTEST_SKIP() << why;
    const drive::Carried shared = drive::carried_by("song.q9m");
    ASSERT_EQ(shared.permissions, 0660);
    ASSERT_TRUE(shared.attributes.contains(drive::kAccessList) && shared.attributes.contains("user.note"));
    give_what_no_copy_takes("song.q9m");
    ASSERT_TRUE(drive::carried_by("song.q9m").attributes.contains(kUnfinished));

    EXPECT_EQ(save_file("song.q9m", kNew), SaveResult::saved);
    EXPECT_EQ(drive::carried_by("song.q9m"), shared);
    give_what_no_copy_takes("song.q9m");
    EXPECT_EQ(save_new_file("copy.q9m", kNew, "song.q9m"), NewFileResult::saved);
    EXPECT_EQ(drive::carried_by("copy.q9m"), shared);
    EXPECT_EQ(read_file("song.q9m"), kNew);

    // Where the file is gone, what was known of it.
    const auto known = file_access("song.q9m");
    ASSERT_TRUE(known);
    std::remove("song.q9m");
    EXPECT_EQ(save_file("song.q9m", kNew, known), SaveResult::saved);
    EXPECT_EQ(drive::carried_by("song.q9m"), shared);
    EXPECT_EQ(save_new_file("copy 2.q9m", kNew, "gone.q9m", known), NewFileResult::saved);
    EXPECT_EQ(drive::carried_by("copy 2.q9m"), shared);
}

// A file that has no list of its own takes none from the directory's default, which would open it to others.
TEST_F(Files, SaveGivesAFileWithoutAnAccessListNone) {
    directory.write("Songs/song.q9m", kOld);
    chmod("Songs/song.q9m", 0640);
    const std::string open_to_1001 = drive::access_list({{1, 7}, {2, 7, 1001}, {4, 7}, {16, 7}, {32, 7}});
    if (setxattr("Songs", "system.posix_acl_default", open_to_1001.data(), open_to_1001.size(), 0) != 0) {
        GTEST_SKIP() << "the file system takes no access lists: " << std::strerror(errno);
    }
    EXPECT_EQ(save_file("Songs/song.q9m", kNew), SaveResult::saved);
    EXPECT_EQ(drive::carried_by("Songs/song.q9m"), (drive::Carried{.permissions = 0640}));
}

// From now on these calls fail, as on a file system without what they change.
void refuse(std::initializer_list<int> calls) {
    std::vector<sock_filter> filter = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const int call : calls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{.len = static_cast<unsigned short>(filter.size()), .filter = filter.data()};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        _exit(2);
    }
}

// A save of the song and a copy of it, apart from this process while those calls are refused.
void expect_with_refused(std::initializer_list<int> calls, const std::string& song, const std::string& copy,
                         SaveResult saved, NewFileResult copied) {
    EXPECT_EXIT(
        {
            refuse(calls);
            _exit(save_file(song, kNew) == saved && save_new_file(copy, kNew, song) == copied ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A copy of a file that was private when it was last seen stays so, whatever access list the file has been given since:
// the list's mask lets in no one that it names. So it is from the moment that the list is set, before anything is
// written, and no chmod is needed after it.
TEST_F(Files, NewFileIsNoMoreOpenThanTheFileWasKnown) {
    directory.write("song.q9m", kOld);
    chmod("song.q9m", 0600);
    const auto known = file_access("song.q9m");
    if (const std::string why = drive::share_with_a_note("song.q9m"); !why.empty()) GTEST_SKIP() << why;
    EXPECT_EXIT(
        {
            refuse({SYS_fchmod});
            _exit(save_new_file("copy.q9m", kNew, "song.q9m", known) == NewFileResult::saved ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    const std::string list = drive::access_list({{1, 6}, {2, 6, 1001}, {4, 4}, {16, 0}, {32, 0}});
    EXPECT_EQ(drive::carried_by("copy.q9m"),
              (drive::Carried{0600, {{drive::kAccessList, list}, {"user.note", "for the band"}}}));
}

// Where the system takes no attributes, no permission lets in anyone whom the old file's access list kept out.
TEST_F(Files, SaveWhereTheAccessListCannotBeSetOpensTheFileToNobodyElse) {
    const struct {
        const char* list;
        std::string bytes;
        mode_t permissions;
        mode_t expected;
    } lists[] = {
        {"user::rw- user:1001:rw- group::r-- mask::rw- other::---",
         drive::access_list({{1, 6}, {2, 6, 1001}, {4, 4}, {16, 6}, {32, 0}}), 0660, 0640},
        {"user::rw- user:1001:--- group::rw- mask::rw- other::r--",
         drive::access_list({{1, 6}, {2, 0, 1001}, {4, 6}, {16, 6}, {32, 4}}), 0664, 0600},
        {"user::rw- user:1001:rw- group::rw- mask::r-- other::rw-",
         drive::access_list({{1, 6}, {2, 6, 1001}, {4, 6}, {16, 4}, {32, 6}}), 0646, 0644},
    };
    for (const auto& list : lists) {
        directory.write("song.q9m", kOld);
        chmod("song.q9m", list.permissions);
        if (setxattr("song.q9m", drive::kAccessList, list.bytes.data(), list.bytes.size(), 0) != 0) {
            GTEST_SKIP() << "the file system takes no access lists: " << std::strerror(errno);
        }
        SCOPED_TRACE(list.list);
        expect_with_refused({SYS_fsetxattr}, "song.q9m", "copy.q9m", SaveResult::saved, NewFileResult::saved);
        for (const char* file : {"song.q9m", "copy.q9m"}) {
            EXPECT_EQ(drive::carried_by(file), (drive::Carried{.permissions = list.expected})) << list.list << file;
        }
        std::remove("copy.q9m");
    }
}

const std::string kShared = drive::access_list({{1, 6}, {2, 6, 1001}, {4, 4}, {16, 6}, {32, 0}});

// A directory whose default list lets user 1002 in, where the old file's list cannot be set: the new file takes
// neither.
TEST_F(Files, SaveWhereTheAccessListCannotBeSetTakesNoneFromTheDirectory) {
    directory.write("Songs/song.q9m", kOld);
    chmod("Songs/song.q9m", 0660);
    const std::string open_to_1002 = drive::access_list({{1, 6}, {2, 6, 1002}, {4, 6}, {16, 6}, {32, 0}});
    if (setxattr("Songs/song.q9m", drive::kAccessList, kShared.data(), kShared.size(), 0) != 0 ||
        setxattr("Songs", "system.posix_acl_default", open_to_1002.data(), open_to_1002.size(), 0) != 0) {
        GTEST_SKIP() << "the file system takes no access lists: " << std::strerror(errno);
    }
    expect_with_refused({SYS_fsetxattr}, "Songs/song.q9m", "Songs/copy.q9m", SaveResult::saved, NewFileResult::saved);
    for (const char* file : {"Songs/song.q9m", "Songs/copy.q9m"}) {
        EXPECT_EQ(drive::carried_by(file), (drive::Carried{.permissions = 0640})) << file;
    }
}

// Where neither the list nor the narrower permissions can be set, nothing is saved rather than a file more open.
TEST_F(Files, SaveThatCannotKeepOthersOutFails) {
    directory.write("song.q9m", kOld);
    chmod("song.q9m", 0660);
    if (setxattr("song.q9m", drive::kAccessList, kShared.data(), kShared.size(), 0) != 0) {
        GTEST_SKIP() << "the file system takes no access lists: " << std::strerror(errno);
    }
    const drive::Carried shared = drive::carried_by("song.q9m");
    const mode_t mask = umask(0);
    expect_with_refused({SYS_fsetxattr, SYS_fchmod}, "song.q9m", "copy.q9m", SaveResult::cannot_create,
                        NewFileResult::cannot_create);
    umask(mask);
    EXPECT_EQ(directory.read("song.q9m"), kOld);
    EXPECT_EQ(drive::carried_by("song.q9m"), shared);
    EXPECT_THAT(directory.names(), ElementsAre("song.q9m"));
}

// Where a new file cannot be given the old one's group, the song is saved into the old one, which keeps it; a copy,
// which cannot keep it either, gives the group that it has instead no more than others. The users and groups that its
// access list names keep their rights, and its mask, which the permissions show as the group's, grants no more than
// the list.
TEST_F(Files, SaveThatCannotKeepTheGroupGivesItsRightsToNoOtherGroup) {
    const struct {
        const char* list;
        std::string bytes;  // none for permissions alone
        drive::Carried copy;
    } lists[] = {
        {"none", "", {.permissions = 0644}},
        {"user::rw- user:1001:rw- group::rw- mask::r-- other::r--",
         drive::access_list({{1, 6}, {2, 6, 1001}, {4, 6}, {16, 4}, {32, 4}}),
         {0644, {{drive::kAccessList, drive::access_list({{1, 6}, {2, 6, 1001}, {4, 4}, {16, 4}, {32, 4}})}}}},
        {"user::rw- user:1001:r-- group::rw- mask::rw- other::r--",
         drive::access_list({{1, 6}, {2, 4, 1001}, {4, 6}, {16, 6}, {32, 4}}),
         {0644, {{drive::kAccessList, drive::access_list({{1, 6}, {2, 4, 1001}, {4, 4}, {16, 4}, {32, 4}})}}}},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.list);
        directory.write("song.q9m", kOld);
        chmod("song.q9m", 0664);
        if (chown("song.q9m", -1, getegid() + 1) != 0) GTEST_SKIP() << "no other group to give the file to";
        if (!list.bytes.empty() &&
            setxattr("song.q9m", drive::kAccessList, list.bytes.data(), list.bytes.size(), 0) != 0) {
            GTEST_SKIP() << "the file system takes no access lists: " << std::strerror(errno);
        }
        const drive::Carried song = drive::carried_by("song.q9m");
        const ino_t inode = status_of("song.q9m").inode;
        expect_with_refused({SYS_fchown}, "song.q9m", "copy.q9m", SaveResult::saved, NewFileResult::saved);
        EXPECT_EQ(directory.read("song.q9m"), kNew);
        EXPECT_THAT(status_of("song.q9m"), FieldsAre(inode, getegid() + 1, song.permissions));
        EXPECT_EQ(drive::carried_by("song.q9m"), song);
        EXPECT_EQ(drive::carried_by("copy.q9m"), list.copy);
        EXPECT_THAT(directory.names(), ElementsAre("copy.q9m", "song.q9m"));
        std::remove("copy.q9m");
    }
}

// A new file would leave the old contents under the other name: the song goes into the file itself, which keeps its
// names, its inode and all its access, and nothing is left beside it.
TEST_F(Files, SaveIntoAFileWithAnotherNameKeepsItWithItsAccess) {
    directory.write("song.q9m", kOld);
    mkdir("Songs", 0755);
    if (const std::string why = drive::share_with_a_note("song.q9m"); !why.empty()) GTEST_SKIP() << why;
    ASSERT_EQ(link("song.q9m", "Songs/other.q9m"), 0);
    const drive::Carried carried = drive::carried_by("song.q9m");
    const Status before = status_of("song.q9m");

    EXPECT_EQ(save_file("song.q9m", kNew), SaveResult::saved);
    EXPECT_EQ(directory.read("song.q9m"), kNew);
    EXPECT_EQ(directory.read("Songs/other.q9m"), kNew);
    EXPECT_THAT(status_of("song.q9m"), FieldsAre(before.inode, before.group, before.permissions));
    EXPECT_EQ(drive::carried_by("song.q9m"), carried);
    EXPECT_THAT(directory.names(), ElementsAre("Songs", "song.q9m"));

    // A shorter song leaves nothing of the longer one.
    EXPECT_EQ(save_file("Songs/other.q9m", kOld), SaveResult::saved);
    EXPECT_EQ(directory.read("song.q9m"), kOld);
}

// What the program says on the console, on this process's standard error, where a death test reads it.
class StandardError final : public headless::User {
public:
    StandardError() { headless::set_up({}, this); }
    ~StandardError() override { headless::set_up({}, nullptr); }
    Samples attend(Samples) override { return 0; }
    void read_output(std::string_view) override {}
    void read_error(std::string_view bytes) override { std::ignore = write(STDERR_FILENO, bytes.data(), bytes.size()); }
};

// A save of song.q9m, apart from this process while those calls are refused, which says on the console what `said`
// matches.
void expect_save_with_refused(std::initializer_list<int> calls, SaveResult saved, const char* said) {
    EXPECT_EXIT(
        {
            const StandardError console;
            refuse(calls);
            _exit(save_file("song.q9m", kNew) == saved ? 0 : 1);
        },
        testing::ExitedWithCode(0), said);
}

// A write into the file that fails is undone; where even that fails, the old contents stay in the copy, which the
// console names. Where no copy can be made, the file is not touched, and the console says why.
TEST_F(Files, SaveIntoAFileThatFailsLeavesItAsItWasOrSaysWhereItsContentsAre) {
    directory.write("song.q9m", kOld);
    ASSERT_EQ(link("song.q9m", "other.q9m"), 0);
    EXPECT_EQ(with_room_for_half([] { return save_file("song.q9m", kNew); }), SaveResult::disk_full);
    EXPECT_EQ(directory.read("song.q9m"), kOld);
    EXPECT_THAT(directory.names(), ElementsAre("other.q9m", "song.q9m"));

    expect_save_with_refused(
        {SYS_linkat}, SaveResult::cannot_create,
        "^song.q9m was not saved, and is as it was: it is saved into itself, so that it keeps its owner and its "
        "links, and no copy of it can be kept beside it meanwhile .Operation not supported.\\.\n$");
    EXPECT_EQ(directory.read("song.q9m"), kOld);
    EXPECT_THAT(directory.names(), ElementsAre("other.q9m", "song.q9m"));

    expect_save_with_refused(
        {SYS_ftruncate}, SaveResult::disk_full,
        "^song.q9m could not be saved, nor put back as it was: what it held is kept in \\.saving-[0-9]+-0\\.\n$");
    const auto names = directory.names();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_THAT(names[0], testing::StartsWith(".saving-"));
    EXPECT_EQ(directory.read(names[0]), kOld);
    // It is the user's now: no later save takes it away, although its saver has ended.
    EXPECT_EQ(save_file("another.q9m", kNew), SaveResult::saved);
    EXPECT_EQ(directory.read(names[0]), kOld);
}

// On a file system that takes no owners, the new file of one's own song already has its owner and group: it takes the
// old one's place as ever.
TEST_F(Files, SaveOfOnesOwnFileWhereOwnersCannotBeGivenReplacesIt) {
    directory.write("song.q9m", kOld);
    const ino_t inode = status_of("song.q9m").inode;
    expect_with_refused({SYS_fchown}, "song.q9m", "copy.q9m", SaveResult::saved, NewFileResult::saved);
    EXPECT_EQ(directory.read("song.q9m"), kNew);
    EXPECT_NE(status_of("song.q9m").inode, inode);
}

// From now on the file system makes no unnamed files, as many network and removable ones make none.
void refuse_unnamed_files() {
    constexpr unsigned kUnnamed = O_TMPFILE & ~O_DIRECTORY;
    const auto flags = offsetof(seccomp_data, args) + 2 * sizeof(seccomp_data::args[0]);  // the low half, on this CPU
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<unsigned>(flags)),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamed, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{.len = std::size(filter), .filter = filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        _exit(2);
    }
}

// Whether someone else, with these numbers and no other groups, may open the file for reading.
bool opens(const std::string& path, uid_t user, gid_t group) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(setgroups(0, nullptr) == 0 && setresgid(group, group, group) == 0 && setresuid(user, user, user) == 0 &&
                      open(path.c_str(), O_RDONLY) >= 0
                  ? 0
                  : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Where the file system makes no unnamed files, a save's files have names while they are written. At no moment may
// anyone open one whom the song's access keeps out, and a copy of the old contents nobody else at all.
TEST_F(Files, SaveWithoutUnnamedFilesLetsNobodyInWhomTheSongKeepsOut) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can try the files as others";
    directory.write("song.q9m", kOld);
    chmod("song.q9m", 0644);
    chmod(directory.path().c_str(), 0755);
    // "user::rw- user:1001:--- group::r-- mask::r-- other::r--": open to all but one.
    const std::string list = drive::access_list({{1, 6}, {2, 0, 1001}, {4, 4}, {16, 4}, {32, 4}});
    if (setxattr("song.q9m", drive::kAccessList, list.data(), list.size(), 0) != 0) {
        GTEST_SKIP() << "the file system takes no access lists: " << std::strerror(errno);
    }
    const gid_t group = status_of("song.q9m").group;
    const struct {
        uid_t user;
        gid_t group;
    } others[] = {{1001, 1001}, {1002, group}, {1003, 1003}};  // kept out by the list, of the group, anyone
    const struct {
        const char* save;
        std::function<bool()> run;
        bool links;
        const char* file;
    } saves[] = {
        {"a save", [] { return save_file("song.q9m", kNew) == SaveResult::saved; }, false, "song.q9m"},
        {"a copy", [] { return save_new_file("copy.q9m", kNew, "song.q9m") == NewFileResult::saved; }, false,
         "copy.q9m"},
        {"a save into the file", [] { return save_file("song.q9m", kNew) == SaveResult::saved; }, true, "song.q9m"},
    };
    const drive::Carried shared = drive::carried_by("song.q9m");
    for (const auto& save : saves) {
        SCOPED_TRACE(save.save);
        if (save.links) {
            ASSERT_EQ(link("song.q9m", "other.q9m"), 0);
        }
        int moments = 0;
        for (drive::Traced traced{drive::Fate::stopped}; traced.fate == drive::Fate::stopped; ++moments) {
            std::remove("copy.q9m");
            traced = drive::stopped_after_call(moments, [&] {
                refuse_unnamed_files();
                drive::trace_from_here();
                _exit(save.run() ? 0 : 1);
            });
            if (traced.fate == drive::Fate::untraceable) GTEST_SKIP() << "this system does not allow tracing";
            for (const std::string& name : directory.names()) {
                if (!name.starts_with(".saving-")) continue;
                for (const auto& other : others) {
                    const bool may = !save.links && opens("song.q9m", other.user, other.group);
                    EXPECT_TRUE(may || !opens(name, other.user, other.group))
                        << name << " at moment " << moments << " to " << other.user;
                }
            }
            if (traced.fate == drive::Fate::stopped) {
                kill(traced.copy, SIGKILL);
                waitpid(traced.copy, nullptr, 0);
            }
            // What the killed save left, which would make the next one longer.
            for (const std::string& name : directory.names()) {
                if (name.starts_with(".saving-")) std::remove(name.c_str());
            }
        }
        EXPECT_GT(moments, 5);
        EXPECT_EQ(directory.read(save.file), kNew);
        EXPECT_EQ(drive::carried_by(save.file), shared);
    }
}

// Run as another user, with no other groups.
template <class Work>
void as_user(uid_t user, const Work& work) {
    if (setgroups(0, nullptr) != 0 || setresgid(user, user, user) != 0 || setresuid(user, user, user) != 0) _exit(2);
    work();
}

// The song of user 1001, which its access list lets user 1002 write, saved by 1002: it stays 1001's, with all its
// access. Where its directory takes no copy from 1002, it is left as it was, and the console says why.
TEST_F(Files, SaveOfAnothersSongKeepsItTheirs) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can save as others";
    directory.write("Songs/song.q9m", kOld);
    chmod(directory.path().c_str(), 0755);
    const std::string list = drive::access_list({{1, 6}, {2, 6, 1002}, {4, 0}, {16, 6}, {32, 0}});
    if (setxattr("Songs/song.q9m", drive::kAccessList, list.data(), list.size(), 0) != 0) {
        GTEST_SKIP() << "the file system takes no access lists: " << std::strerror(errno);
    }
    ASSERT_EQ(chown("Songs/song.q9m", 1001, 1001), 0);
    ASSERT_EQ(chown("Songs", 1001, 1001), 0);
    chmod("Songs", 0755);
    const drive::Carried carried = drive::carried_by("Songs/song.q9m");
    const ino_t inode = status_of("Songs/song.q9m").inode;
    const auto save_as_1002 = [] {
        as_user(1002, [] {
            const StandardError console;
            _exit(static_cast<int>(save_file("Songs/song.q9m", kNew)));
        });
    };

    EXPECT_EXIT(save_as_1002(), testing::ExitedWithCode(static_cast<int>(SaveResult::cannot_create)),
                "^Songs/song.q9m was not saved, and is as it was: it is saved into itself, so that it keeps its owner "
                "and its links, and no copy of it can be kept beside it meanwhile .Permission denied.\\.\n$");
    EXPECT_EQ(directory.read("Songs/song.q9m"), kOld);

    const std::string open_to_1002 = drive::access_list({{1, 7}, {2, 7, 1002}, {4, 5}, {16, 7}, {32, 5}});
    ASSERT_EQ(setxattr("Songs", drive::kAccessList, open_to_1002.data(), open_to_1002.size(), 0), 0);
    EXPECT_EXIT(save_as_1002(), testing::ExitedWithCode(static_cast<int>(SaveResult::saved)), "^$");
    EXPECT_EQ(directory.read("Songs/song.q9m"), kNew);
    EXPECT_EQ(drive::carried_by("Songs/song.q9m"), carried);
    EXPECT_THAT(status_of("Songs/song.q9m"), FieldsAre(inode, 1001, 0660));
    EXPECT_TRUE(opens(directory.path("Songs/song.q9m"), 1001, 1001));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("Songs")) names.push_back(entry.path().filename());
    EXPECT_THAT(names, ElementsAre("song.q9m"));
}

TEST_F(Files, NewFileThatFailsHalfWayLeavesNothing) {
    EXPECT_EQ(with_room_for_half([] { return save_new_file("new", kNew); }), NewFileResult::disk_full);
    EXPECT_THAT(directory.names(), testing::IsEmpty());
}

// A process that has ended, whose number is free.
pid_t ended_process() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// What a killed save leaves: a file under a temporary name, with the mark that only a save's file carries.
std::string left_by_a_killed_save(const drive::TempDirectory& directory, const std::string& name) {
    const std::string path = directory.write(name, kOld);
    struct stat status {};
    stat(path.c_str(), &status);
    const std::string inode = std::to_string(status.st_ino);
    if (setxattr(path.c_str(), kUnfinished, inode.data(), inode.size(), 0) == 0) return {};
    return std::string("the file system takes no attributes of users: ") + std::strerror(errno);
}

TEST_F(Files, SaveRemovesWhatKilledSavesLeftAndNothingElse) {
    const std::string dead = std::to_string(ended_process());
    const std::string alive = std::to_string(getppid());
    std::vector<std::string> kept = {
        ".saving-" + alive + "-0", ".saving-" + dead + "-2",  // the second one's save is elsewhere, and holds the lock
        ".saving-" + dead + "-x",  ".saving-" + dead,         ".saving-" + dead + "-0.q9m",
        ".saving--" + dead + "-0", ".saving-" + dead + "-3/", "saving-" + dead + "-0",
    };
    for (const std::string& name : kept) {
        if (const std::string why = left_by_a_killed_save(directory, name + (name.ends_with('/') ? "inside" : ""));
            !why.empty()) {
            GTEST_SKIP() << why;
        }
    }
    // A user's notes, under a name that looks like a save's.
    kept.push_back(".saving-" + dead + "-1");
    directory.write(kept.back(), kOld);
    for (const char* attempt : {"0", "4"})
        ASSERT_EQ(left_by_a_killed_save(directory, ".saving-" + dead + '-' + attempt), "");
    // A killed run whose number this one has been given again, as in a container that starts it afresh each time.
    ASSERT_EQ(left_by_a_killed_save(directory, ".saving-" + std::to_string(getpid()) + "-0"), "");
    ASSERT_EQ(left_by_a_killed_save(directory, "other/.saving-" + dead + "-0"), "");
    // A user's copy of what a killed save left, which took its attributes along.
    kept.push_back(".saving-" + dead + "-5");
    directory.write(kept.back(), kOld);
    std::array<char, 32> mark{};
    const ssize_t size = getxattr((".saving-" + dead + "-0").c_str(), kUnfinished, mark.data(), mark.size());
    ASSERT_EQ(setxattr(kept.back().c_str(), kUnfinished, mark.data(), std::max<ssize_t>(size, 0), 0), 0);
    const int locked = open((".saving-" + dead + "-2").c_str(), O_WRONLY);
    ASSERT_EQ(flock(locked, LOCK_EX), 0);

    EXPECT_EQ(save_file("song.q9m", kNew), SaveResult::saved);
    close(locked);
    std::vector<std::string> expected = {"other", "song.q9m"};
    for (const std::string& name : kept) expected.push_back(name.substr(0, name.find('/')));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(directory.names(), expected);
    EXPECT_TRUE(file_exists("other/.saving-" + dead + "-0"));
}

TEST_F(Files, IdentityTellsAFileFromWhatIsWrittenInItsPlace) {
    const auto identity = [] { return file_identity("song.q9m"); };
    directory.write("song.q9m", kOld);
    const auto read = read_identified_file("song.q9m");
    ASSERT_TRUE(read && identity());
    EXPECT_EQ(read->identity, *identity());
    EXPECT_EQ(read->identity.size, 3);

    // Each tells by one thing alone: the size, the modification time, the change time, the inode.
    const auto set_time = [](std::int64_t seconds, std::int64_t nanoseconds) {
        const timespec times[] = {{.tv_nsec = UTIME_OMIT}, {.tv_sec = seconds, .tv_nsec = nanoseconds}};
        ASSERT_EQ(utimensat(AT_FDCWD, "song.q9m", times, 0), 0);
    };
    const struct {
        const char* change;
        std::function<void(const FileIdentity& before)> make;
    } changes[] = {
        {"a longer file",
         [&](const FileIdentity& before) {
             directory.write("song.q9m", kNew);
             set_time(before.modified_seconds, before.modified_nanoseconds);
         }},
        {"a write of the same size", [&](const FileIdentity& before) { set_time(before.modified_seconds + 1, 0); }},
        {"a rewrite of the same size with its time put back",
         [&](const FileIdentity& before) {
             drive::wait_for_the_file_clock();
             directory.write("song.q9m", Bytes(before.size, 9));
             set_time(before.modified_seconds, before.modified_nanoseconds);
         }},
        {"another file renamed over it",
         [&](const FileIdentity& before) {
             ASSERT_EQ(save_file("song.q9m", kNew), SaveResult::saved);
             set_time(before.modified_seconds, before.modified_nanoseconds);
         }},
    };
    for (const auto& change : changes) {
        const auto before = identity();
        change.make(*before);
        EXPECT_NE(identity(), before) << change.change;
    }
    EXPECT_EQ(read_identified_file("song.q9m")->identity, *identity());

    directory.write("Songs/a", kOld);
    std::remove("song.q9m");
    EXPECT_EQ(identity(), std::nullopt);
    EXPECT_EQ(file_identity("Songs"), std::nullopt);
}

TEST_F(Files, ReadStopsAtItsLimit) {
    directory.write("song", kOld);
    EXPECT_EQ(read_file("song", 2), (Bytes{1, 2}));
}

TEST_F(Files, ListingFollowsLinksAndSkipsWhatCannotBeOpened) {
    directory.write("b.q9m", kOld);
    directory.write("Songs/a", kOld);
    mkfifo("pipe", 0666);
    ASSERT_EQ(symlink("Songs", "link"), 0);
    ASSERT_EQ(symlink("nowhere", "broken"), 0);

    EXPECT_THAT(list_directory(current_directory()),
                ElementsAre(FieldsAre("Songs", true, 0), FieldsAre("b.q9m", false, 3), FieldsAre("link", true, 0)));
    EXPECT_EQ(home_directory(), directory.path());
    EXPECT_TRUE(file_exists(program_directory() + program_name()));
    EXPECT_TRUE(directory_exists("link") && !file_exists("link"));
}

}  // namespace
}  // namespace platform
