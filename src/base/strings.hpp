// Texts for the screen, in code page 437: case, numbers, padding, trimming and filtering.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// A set of characters: `tCHARSET{}.with('0', '9').with("+-")`.
class tCHARSET {
public:
    constexpr bool contains(unsigned char c) const { return bits_[c / 64] >> (c % 64) & 1; }

    constexpr tCHARSET with(unsigned char first, unsigned char last) const {
        tCHARSET set = *this;
        for (int c = first; c <= last; ++c) set.bits_[c / 64] |= bit(c);
        return set;
    }
    constexpr tCHARSET with(std::string_view chars) const {
        tCHARSET set = *this;
        for (const unsigned char c : chars) set.bits_[c / 64] |= bit(c);
        return set;
    }
    constexpr tCHARSET without(std::string_view chars) const {
        tCHARSET set = *this;
        for (const unsigned char c : chars) set.bits_[c / 64] &= ~bit(c);
        return set;
    }

    bool operator==(const tCHARSET&) const = default;

private:
    static constexpr std::uint64_t bit(int c) { return std::uint64_t{1} << (c % 64); }

    std::array<std::uint64_t, 4> bits_{};
};

// What may be shown of a text from outside: the other codes are symbols of our own in the font.
inline constexpr tCHARSET display_charset = tCHARSET{}.with(0, 0).with(0x20, 0x7F).with(0xB0, 0xDF).with(0xFE, 0xFF);

// Case. Only A to Z have one.

constexpr char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string Upper(std::string_view text);
std::string Lower(std::string_view text);
// The style of titles and labels: "FiLES FOUND".
std::string UpperSmallI(std::string_view text);

// Numbers

// Upper-case digits; empty for a radix outside 2 to 16.
std::string Num2Str(std::uint32_t value, int radix = 10);
std::string byte2hex(int byte);
// At least two digits.
std::string byte2dec(int byte);
// One decimal, cut off; from 1000 on, the nearest integer.
std::string Real2Str(double value);
// 0 for what is no hexadecimal digit.
int HexDigitValue(char digit);
// Radix 2, 10 or 16. Every character counts with its `HexDigitValue` whatever the radix, so decimal "1F" is 25.
int Str2Num(std::string_view text, int radix);

// Shaping. A text that is long enough already is left as it is.

// The length as an int, which is what columns are counted in.
constexpr int length(std::string_view text) { return static_cast<int>(text.size()); }
// The count characters from the 1-based position first, or as many of them as there are.
std::string substring(std::string_view text, int first, int count = INT_MAX);
// Empty for a count below 1.
std::string repeat(char c, int count);
std::string PadStrLeft(std::string_view text, int width, char fill = ' ');
std::string PadStrRight(std::string_view text, int width, char fill = ' ');
// An odd blank goes behind.
std::string CenterStr(std::string_view text, int width);

inline constexpr std::string_view kEllipsis = "...";
// Replaces the middle of a text that is too wide by the ellipsis.
std::string ShortenStrMiddle(std::string_view text, int width);

std::string TrimStr(std::string_view text);
// Removes leading blanks among the first count characters; 0 means all.
std::string TrimLeftMax(std::string_view text, int count);
// Removes trailing blanks, but none before the 1-based position min.
std::string TrimRightMin(std::string_view text, int min);
// Removes the blanks, 00h and FFh that foreign files fill their name fields with.
std::string trim_trailing_blanks(std::string_view text);
// What stands before the first 00h; all of a text that fills its field.
std::string cut_at_nul(std::string_view text);

// Without their ends, which may be LF or CR LF.
std::vector<std::string_view> split_lines(std::string_view text);

std::string ReverseStr(std::string_view text);
std::string ReplaceChar(std::string_view text, char old_char, char new_char);
std::string DeleteChar(std::string_view text, char c);
// Keeps the characters of the set. Of the others, accented letters lose their accent and 00h becomes a blank.
std::string FilterStr(std::string_view text, const tCHARSET& charset, char replacement);

}  // namespace base
