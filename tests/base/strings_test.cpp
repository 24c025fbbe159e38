#include "base/strings.hpp"

#include <gtest/gtest.h>

#include "base/cp437.hpp"
#include "base/paths.hpp"

namespace base {
namespace {

TEST(Strings, ShapeTexts) {
    const std::pair<std::string, std::string_view> cases[] = {
        {UpperSmallI("Files found"), "FiLES FOUND"},
        {CenterStr("ab", 5), " ab  "},
        {ShortenStrMiddle("abcdefghijklmnopqrst", 10), "abcd...rst"},
        {TrimStr("  a b  "), "a b"},
        {TrimLeftMax("    a", 3), " a"},
        {TrimRightMin("ab      ", 5), "ab  "},
        {trim_trailing_blanks({"a \0\xFF", 4}), "a"},
        {cut_at_nul({"ab\0c", 4}), "ab"},
        {cut_at_nul("full"), "full"},
        {FilterStr("caf\x82\x01", display_charset, '_'), "cafe_"},
        {Real2Str(999.99), "999.9"},
        {Real2Str(0.98 * 50 * 60 / 6 / 4), "122.5"},
        {Real2Str(1234.7), "1235"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Strings, DigitsAboveTheRadixKeepTheirValue) {
    EXPECT_EQ(Str2Num("1F", 10), 25);
    EXPECT_EQ(Str2Num("1f", 16), 31);
    EXPECT_EQ(Str2Num("", 10), 0);
}

TEST(Paths, SplitAtTheLastSlashAndTheLastDotAfterIt) {
    const std::string path = "/my.songs/A:B.final.Q9M";
    EXPECT_EQ(PathOnly(path), "/my.songs/");
    EXPECT_EQ(NameOnly(path), "A:B.final");
    EXPECT_EQ(ExtOnly(path), "q9m");
    EXPECT_EQ(ExtOnly("/my.songs/plain"), "");
    EXPECT_EQ(displayable("café `~♫"), "cafe ___");
    EXPECT_EQ(displayable_plain("Café `~^$♫"), "Cafe `~^$_");
}

// As a listing of files shows names on a terminal: one "?" for each control character and for each byte that is no
// part of a character, so that the name stays one line and still matches the file as a shell pattern.
TEST(Paths, HostTextKeepsItsCharactersButShowsControlsAndBrokenBytesAsMarks) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"evil\x1B]0;PWNED\a\x1B[2J.q9m", "evil?]0;PWNED??[2J.q9m"},
        {"x\nThe unsaved changes could not be rescued.q9m", "x?The unsaved changes could not be rescued.q9m"},
        {"a\rb\tc\x7F\x01", "a?b?c??"},
        {{"nul\0", 4}, "nul?"},
        {"C1 \xC2\x9B[2J \xC2\x85 \xC2\x9F", "C1 ?[2J ? ?"},  // U+009B is CSI to some terminals
        {"lone \x9B[2J", "lone ?[2J"},
        {"cut \xE2\x82", "cut ??"},                                      // a euro sign without its last byte
        {"cut \xC3x", "cut ?x"},                                         // a lead byte before a plain one
        {"over\xC0\xAF", "over??"},                                      // "/" in an overlong form
        {"\xE0\x80\xAF \xED\xA0\x80", "??? ???"},                        // another overlong form, and a surrogate
        {"\xF4\x90\x80\x80 \xF8\x88\x80\x80\x80 \xFF", "???? ????? ?"},  // beyond U+10FFFF
        {"Café ~`^$ \xC2\xA0 ½ ♫ €", "Café ~`^$ \xC2\xA0 ½ ♫ €"},
        // A new line on some terminals, and a name that reads backwards after the override of direction.
        {"song\u202Eq9m.exe\u2028NEXT\u2029", "song?q9m.exe?NEXT?"},
        {"\u202A\u202B\u202C\u202D \u2066\u2067\u2068\u2069 \u200E\u200F\u061C", "???? ???? ???"},
        {"\u2027\u202F\u2065\u206A \u200D\u2010 \u061B\u061D", "\u2027\u202F\u2065\u206A \u200D\u2010 \u061B\u061D"},
        {"日本語/𝄞 \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF", "日本語/𝄞 \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF"},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(printable_host_text(text), shown) << text;
}

// The player's lines, and its own name in the line of its syntax, are shown by the font, in which no code is control.
TEST(Paths, ADisplayableNameHasNoControlCharacter) {
    const std::string shown = displayable_plain("a\x1B]0;b\a\n\r\t\xC2\x9B\x9B\x7F");
    EXPECT_EQ(shown, "a_]0;b______\x7F");
    EXPECT_EQ(cp437_to_utf8(shown), "a_]0;b______⌂");
}

TEST(Paths, FileMasksMatchAsADirectorySearch) {
    const struct {
        std::string_view mask, name;
        bool matches;
    } cases[] = {
        {"*.*", "README", true},
        {"*.*", "a.b.c", true},
        {"?????.*", "DEMO.Q9M", true},
        {"?????.*", "SIXSIX.Q9M", false},
        {"demo.q9?", "DEMO.Q9", true},
        {"d?mo.q9m", "dmo.q9m", false},
        {"*.q9m", "Song.Q9M", true},
        {"*.q9m", "a.q9m.bak", false},
        {"*.", "README", true},
        {"*.", "a.q9m", false},
        {"*?.q9m", "a.q9m", true},
        {"??", "a", true},
        {"a*", "A.Q9M", true},
        {"*a??.*", "xxxxa.q9m", true},
        {"?", "ab", false},
        // Names with several dots, or one in front.
        {"song.*", "song.v2.q9m", true},
        {"*.v2*", "song.v2.q9m", true},
        {"*.q9m", "my.song.q9m", true},
        {"*.", "my.song", false},
        {"a?b", "a.b", false},
        {"*.*", ".hidden", true},
        {".*", ".hidden", true},
        {".*", "a.hidden", false},
        {"??????", ".hidden", false},
    };
    for (const auto& c : cases) EXPECT_EQ(file_mask_matches(c.mask, c.name), c.matches) << c.mask << " " << c.name;
}

TEST(Paths, WildcardsBacktrackAndDropSurplusMarks) {
    EXPECT_TRUE(WildcardMatch("*.q9m", "a.q9m.q9m"));
    EXPECT_TRUE(WildcardMatch("abc??", "abc"));
    EXPECT_FALSE(WildcardMatch("*.q9m", "a.q9m.bak"));
    EXPECT_FALSE(WildcardMatch("a?c", "ac"));
}

TEST(CodePage, ConvertsBothWaysAndReplacesWhatItLacks) {
    EXPECT_EQ(cp437_to_utf8("\x82\xC9\x10x"), "é╔►x");
    EXPECT_EQ(utf8_to_cp437("é╔►x"), "\x82\xC9\x10x");
    EXPECT_EQ(utf8_to_cp437("a€\xFF\xC3", '_'), "a___");
}

}  // namespace
}  // namespace base
