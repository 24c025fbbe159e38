#include "platform/sdl/scaler.hpp"

#include <gmock/gmock.h>

#include <random>
#include <span>
#include <vector>

#include "platform/host.hpp"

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

TEST(Scaler, WindowOpensAtTheLargestQuarterStepThatFitsNineTenthsOfTheDesktop) {
    struct Case {
        Size view, desktop, opened;
    };
    // clang-format off
    const Case cases[] = {
        {{720, 640},  {1920, 1080}, {1080, 960}},   // 1.5
        {{720, 640},  {2560, 1440}, {1440, 1280}},  // 2
        {{720, 640},  {3840, 2160}, {2160, 1920}},  // 3
        {{720, 640},  {1600, 900},  {900, 800}},    // 1.25
        {{720, 640},  {1366, 768},  {720, 640}},
        {{1440, 960}, {1920, 1080}, {1440, 960}},
        {{320, 200},  {1280, 800},  {1120, 700}},   // 3.5
        {{320, 200},  {1920, 1200}, {1680, 1050}},  // 5.25
        {{720, 640},  {800, 680},   {720, 640}},    // whole within the desktop, if not within nine tenths of it
        {{720, 640},  {800, 600},   {675, 600}},
    };
    // clang-format on
    for (const auto& [view, desktop, opened] : cases) {
        EXPECT_EQ(opening_size(view, desktop), opened)
            << view.width << "x" << view.height << " on " << desktop.width << "x" << desktop.height;
    }
}

// A ramp of eight greys, across or down, at scales in quarter steps: every pixel has either one of them or a blend of
// two neighbours, and no edge is blended over more than one pixel.
TEST(Scaler, QuarterStepsKeepEveryEdgeWithinOnePixel) {
    constexpr int kSide = 8;
    Palette greys{};
    for (int i = 0; i < kSide; ++i) greys[i] = {.red = std::uint8_t(9 * i)};
    std::uint8_t across[kSide * kSide];
    std::uint8_t down[kSide * kSide];
    for (int i = 0; i < kSide * kSide; ++i) {
        across[i] = i % kSide;
        down[i] = i / kSide;
    }
    const auto shade = [](Scaler::Pixel pixel) { return static_cast<int>(pixel >> 16); };
    const auto pure = [&](int grey) { return static_cast<int>(full_range(greys[grey].red)); };

    for (const int quarters : {5, 6, 7, 9, 14}) {
        const int scaled = kSide * quarters / 4;
        Scaler scaler({kSide, kSide}, {scaled, scaled});
        for (const std::uint8_t* picture : {across, down}) {
            scaler.look_at({picture, kSide}, greys);
            std::vector<int> seen;
            for (int i = 0; i < scaled; ++i)
                seen.push_back(shade(picture == across ? scaler.row(0)[i] : scaler.row(i)[0]));

            std::vector<int> blends_at_edge(kSide);
            int grey = 0;
            for (const int shown : seen) {
                while (grey + 1 < kSide && shown >= pure(grey + 1)) ++grey;
                if (shown != pure(grey)) ++blends_at_edge.at(grey);
            }
            EXPECT_EQ(grey, kSide - 1) << quarters << " quarters";
            EXPECT_THAT(blends_at_edge, testing::Each(testing::Le(1))) << quarters << " quarters";
        }
    }
}

// The window redraws only the scaled columns of the stretch that changed, and must come out as if it redrew all.
TEST(Scaler, ColumnsOfAStretchAreAllThatAChangeInItReaches) {
    constexpr int kWidth = 8;
    const Palette greys{{{}, {.red = 30}, {.red = kFullIntensity}}};
    const std::uint8_t before[kWidth] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (const int quarters : {4, 5, 6, 7, 9}) {
        Scaler scaler({kWidth, 1}, {kWidth * quarters / 4, 1});
        for (int first = 0; first < kWidth; ++first) {
            for (int end = first + 1; end <= kWidth; ++end) {
                std::uint8_t after[kWidth] = {};
                std::fill(after + first, after + end, 2);
                after[first] = 1;
                scaler.look_at({before, kWidth}, greys);
                const auto old_row = scaler.row(0);
                std::vector<Scaler::Pixel> redrawn(old_row.begin(), old_row.end());

                scaler.look_at({after, kWidth}, greys);
                const Scaler::Columns columns = scaler.scaled_columns({first, end});
                scaler.draw(0, columns, redrawn.data() + columns.first);
                const auto whole = scaler.row(0);
                EXPECT_EQ(redrawn, std::vector(whole.begin(), whole.end()))
                    << quarters << " quarters, columns " << first << " to " << end;
            }
        }
    }
}

// The window copies a scaled row that repeats the one above, as it does within a pixel block or where the view has
// rows alike: it must be the same as drawn.
TEST(Scaler, RowsThatRepeatTheOneAboveAreTheSame) {
    constexpr int kSide = 6;
    const Palette greys{{{}, {.red = 30}, {.red = kFullIntensity}}};
    std::uint8_t picture[kSide * kSide];
    for (int i = 0; i < kSide * kSide; ++i) picture[i] = (i / kSide / 2 + 2 * (i % kSide)) % 3;  // rows in pairs
    for (const int quarters : {4, 5, 6, 7, 8, 9, 14}) {
        const int scaled = kSide * quarters / 4;
        Scaler scaler({kSide, kSide}, {scaled, scaled});
        scaler.look_at({picture, kSide}, greys);
        int repeated = 0;
        for (int y = 0; y < scaled; ++y) {
            if (!scaler.repeats_row_above(y)) continue;
            ++repeated;
            const auto above = scaler.row(y - 1);
            const std::vector<Scaler::Pixel> row_above(above.begin(), above.end());
            const auto row = scaler.row(y);
            EXPECT_EQ(std::vector(row.begin(), row.end()), row_above) << quarters << " quarters, row " << y;
        }
        EXPECT_GE(repeated, kSide / 3) << quarters << " quarters";
    }
}

// Each scaled pixel on its own, channel by channel: the view's pixel under its left end, blended with the next by the
// share of it that the scaled pixel covers, across and then down.
class PlainScaler {
public:
    PlainScaler(Size view, Size scaled, std::span<const std::uint8_t> picture, const Palette& palette)
        : view_(view), scaled_(scaled), picture_(picture), palette_(palette) {}

    Scaler::Pixel at(int x, int y) const {
        const auto [column, across] = tap(x, view_.width, scaled_.width);
        const auto [row, down] = tap(y, view_.height, scaled_.height);
        Scaler::Pixel pixel = 0;
        for (const int shift : {16, 8, 0}) {
            const auto channel = [&](int of_row) {
                const auto at = [&](int of_column) {
                    const Rgb color = palette_[picture_[of_row * view_.width + of_column]];
                    return int{full_range(shift == 16 ? color.red : shift == 8 ? color.green : color.blue)};
                };
                return across == 0 ? at(column) : mix(at(column), at(column + 1), across);
            };
            const int value = down == 0 ? channel(row) : mix(channel(row), channel(row + 1), down);
            pixel |= static_cast<Scaler::Pixel>(value) << shift;
        }
        return pixel;
    }

private:
    struct Tap {
        int first, share;
    };
    static Tap tap(int i, int from, int to) {
        const int first = i * from / to;
        const int overhang = (i + 1) * from - (first + 1) * to;
        return {first, std::max(overhang, 0) * 256 / from};
    }
    static int mix(int a, int b, int share_of_b) { return (a * (256 - share_of_b) + b * share_of_b) / 256; }

    Size view_;
    Size scaled_;
    std::span<const std::uint8_t> picture_;
    const Palette& palette_;
};

// The scaler takes shortcuts: spans of whole pixels, edges between like pixels, rows alike, rows drawn across kept for
// the next. Over scales up and down, whole and odd, and any stretch of columns drawn in any order of rows, it must
// still draw every pixel as they are defined, and nothing beyond the stretch.
TEST(Scaler, DrawsEachPixelAsOnItsOwn) {
    constexpr Size kView{13, 7};
    constexpr Scaler::Pixel kUntouched = 0xAB000000;
    Palette palette{};
    std::minstd_rand random;
    for (Rgb& color : palette)
        color = {std::uint8_t(random() % 64), std::uint8_t(random() % 64), std::uint8_t(random() % 64)};
    std::vector<std::uint8_t> pictures[2];
    for (auto& picture : pictures) {
        for (int i = 0; i < kView.width * kView.height; ++i) {
            // Runs of like pixels, and a row like the one above.
            picture.push_back(i % kView.width != 0 && random() % 3 == 0 ? picture.back() : random() % 5);
        }
        std::copy_n(picture.begin() + kView.width, kView.width, picture.begin() + 2 * kView.width);
    }

    const Size sizes[] = {{13, 7}, {16, 9}, {19, 10}, {20, 11}, {26, 14}, {29, 17}, {45, 24}, {9, 5}, {5, 3}};
    for (const Size scaled : sizes) {
        Scaler scaler(kView, scaled);
        for (const auto& picture : pictures) {
            const PlainScaler plain(kView, scaled, picture, palette);
            scaler.look_at({picture.data(), kView.width}, palette);
            for (const bool upwards : {false, true}) {
                for (int i = 0; i < scaled.height; ++i) {
                    const int y = upwards ? scaled.height - 1 - i : i;
                    for (int first = scaled.width - 1; first >= 0; --first) {
                        for (int end = first + 1; end <= scaled.width; ++end) {
                            std::vector<Scaler::Pixel> row(scaled.width + 2, kUntouched);
                            scaler.draw(y, {first, end}, &row[first + 1]);
                            for (int x = -1; x <= scaled.width; ++x) {
                                const bool drawn = x >= first && x < end;
                                ASSERT_EQ(row[x + 1], drawn ? plain.at(x, y) : kUntouched)
                                    << scaled.width << "x" << scaled.height << ", pixel " << x << "," << y
                                    << " of columns " << first << " to " << end;
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(Scaler, FitKeepsTheShape) {
    EXPECT_EQ(fit({720, 640}, {1920, 960}), (Size{1080, 960}));
    EXPECT_EQ(fit({320, 200}, {640, 1000}), (Size{640, 400}));
}

}  // namespace
}  // namespace platform::sdl
