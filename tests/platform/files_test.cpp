#include "platform/files.hpp"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "drive/temp_directory.hpp"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using Bytes = std::vector<std::uint8_t>;

const Bytes kOld{1, 2, 3};
const Bytes kNew(10'000, 7);

class Files : public testing::Test {
protected:
    drive::TempDirectory directory;
};

TEST_F(Files, SaveThatFailsHalfWayLeavesTheOldFileAndNothingElse) {
    directory.write("song.q9m", kOld);
    rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit half{kNew.size() / 2, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &half);
    const SaveResult result = save_file("song.q9m", kNew);
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(result, SaveResult::disk_full);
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
