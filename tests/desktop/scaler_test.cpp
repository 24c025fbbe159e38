#include "platform/sdl/scaler.hpp"

#include <gmock/gmock.h>

namespace platform::sdl {
namespace {

using testing::ElementsAre;

constexpr Scaler::Pixel kWhite = 0xFFFFFF;
constexpr Scaler::Pixel kGrey = 0x7F7F7F;
constexpr std::uint8_t kChequer[] = {0, 1, 1, 0};

std::vector<Scaler::Pixel> row_at(int size, int y) {
    Scaler scaler({2, 2}, {size, size});
    scaler.look_at({kChequer, 2}, {{{}, {63, 63, 63}}});
    const auto row = scaler.row(y);
    return {row.begin(), row.end()};
}

TEST(Scaler, BlendsOnlyThePixelsThatAnEdgeRunsThrough) {
    EXPECT_THAT(row_at(2, 1), ElementsAre(kWhite, 0));
    EXPECT_THAT(row_at(4, 1), ElementsAre(0, 0, kWhite, kWhite));
    EXPECT_THAT(row_at(5, 4), ElementsAre(kWhite, kWhite, kGrey, 0, 0));
    EXPECT_THAT(row_at(5, 2), testing::Each(kGrey));
    EXPECT_THAT(row_at(1, 0), ElementsAre(kGrey));
}

TEST(Scaler, FitKeepsTheShape) {
    EXPECT_EQ(fit({720, 640}, {1920, 960}), (Size{1080, 960}));
    EXPECT_EQ(fit({320, 200}, {640, 1000}), (Size{640, 400}));
}

}  // namespace
}  // namespace platform::sdl
