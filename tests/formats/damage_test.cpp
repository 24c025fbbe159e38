// What every format does with a file that has been damaged.
#include <gtest/gtest.h>

#include "formats/bank.hpp"
#include "formats/fixtures.hpp"
#include "formats/instrument.hpp"
#include "formats/module.hpp"
#include "formats/pattern.hpp"

namespace formats::test {
namespace {

struct Case {
    Frame frame;
    int version;
    // Everything before the packed data: magic, checksum, version, fields and lengths. For an
    // instrument that is 7 + 2 + 1 + 2 = 12.
    std::size_t header_size;
    Bytes file;
    std::function<LoadError(ByteView)> read;
};

TEST(DamagedFile, IsRefusedWithTheRightMessageAndChangesNothing) {
    const auto saved = engine::make_empty_song();
    saved->data.instruments[1].fine_tune = 1;
    saved->patterns[8][1][0].note = 1;
    const engine::tFIXED_SONGDATA& data = saved->data;
    const auto song = make_full_song();

    const Case cases[] = {
        {kModule, 14, 84, write_q9m(data, saved->patterns), [&](ByteView f) { return read_q9m(f, {}, *song).error; }},
        {kTinyModule, 14, 134, write_q9t(data, saved->patterns),
         [&](ByteView f) { return read_q9t(f, {}, *song).error; }},
        {kPattern, 11, 20, write_q9p(data, saved->patterns, 8), [](ByteView f) { return read_q9p(f).error(); }},
        {kInstrument, 10, 12, write_q9i(data, 1), [](ByteView f) { return read_q9i(f).error(); }},
        {kMacroInstrument, 2, 25, write_q9f(data, 1), [](ByteView f) { return read_q9f(f).error(); }},
        {kBank, 10, 20, write_q9b(data), [&](ByteView f) { return read_q9b(f, data).error(); }},
        {kMacroBank, 3, 37, write_q9w(data), [&](ByteView f) { return read_q9w(f, data).error(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.magic);
        const std::size_t version_offset = c.frame.magic.size() + c.frame.crc_bytes;
        EXPECT_EQ(c.file[version_offset], c.version);
        // Both neighbours of the valid range. The version is judged before the checksum, otherwise
        // a change here could be reported as something else.
        for (const int version : {0, c.version + 1}) {
            Bytes other = c.file;
            other[version_offset] = version;
            EXPECT_EQ(c.read(other), LoadError::unknown_version);
        }
        for (std::size_t i = 0; i < c.file.size(); ++i) {
            // Every shorter length is tried, from the empty file on, and none may get as far as a
            // checksum error.
            ASSERT_EQ(c.read(Bytes(c.file.begin(), c.file.begin() + i)), LoadError::corrupted) << "cut at " << i;
            // A change in between may hit the version, the checksum or a length, and these do not
            // share one error.
            if (i >= c.frame.magic.size() && i < c.header_size) continue;
            Bytes flipped = c.file;
            // This bit is also the difference between capital and small letters, so a magic in the
            // wrong case is refused as well.
            flipped[i] ^= 0x20;
            ASSERT_EQ(c.read(flipped), i < c.header_size ? LoadError::corrupted : LoadError::crc_failed) << i;
        }
    }
    // The module readers were given this song to fill, and it must still equal a newly made one.
    EXPECT_TRUE(same(*song, *make_full_song()));
}

}  // namespace
}  // namespace formats::test
