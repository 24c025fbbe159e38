/*
 * Builds new strings for number conversion, padding, trimming and filtering. Changes made
 * character by character share one mapping that keeps the length, and widths count bytes, so a
 * text already wide enough gets no padding. Only split_lines hands out views, which point into the
 * caller's text and are valid no longer than it is.
 */
#include "base/strings.hpp"

#include <algorithm>

#include "base/rounding.hpp"

namespace base {
namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";

constexpr unsigned char kFirstAccented = 0x80;
// Indexed by code less 80h: 80h gives "C", and the last entry, "N", belongs to A5h.
constexpr std::string_view kUnaccented = "CueaaaaceeeiiiAAE_AooouuyOU_____aiounN";

template <class Function>
std::string map_chars(std::string_view text, Function function) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), function);
    return result;
}

std::string_view without_trailing(std::string_view text, std::string_view chars) {
    // When every character is trimmed, npos + 1 wraps to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of(chars) + 1);
}

}  // namespace

std::string Upper(std::string_view text) { return map_chars(text, to_upper); }
std::string Lower(std::string_view text) { return map_chars(text, to_lower); }
std::string UpperSmallI(std::string_view text) { return ReplaceChar(Upper(text), 'I', 'i'); }

std::string Num2Str(std::uint32_t value, int radix) {
    if (radix < 2 || radix > length(kDigits)) return {};
    std::string digits;
    // The body runs before the test so that 0 gives "0". Digits come out lowest first, hence the
    // reversal.
    do {
        digits += kDigits[value % radix];
        value /= radix;
    } while (value != 0);
    return ReverseStr(digits);
}

std::string byte2hex(int byte) { return {kDigits[byte >> 4 & 0xF], kDigits[byte & 0xF]}; }
std::string byte2dec(int byte) { return PadStrLeft(Num2Str(byte), 2, '0'); }

// Below 1000 the tenths are cut, not rounded: 99.96 gives "99.9". Negative values give "0.0".
std::string Real2Str(double value) {
    if (value >= 1000) return Num2Str(round_half_even(value));
    // A tenth has no exact binary form: without the nudge, a computed 122.5 could show as 122.4.
    const int tenths = static_cast<int>(std::max(value, 0.0) * 10 + 1e-9);
    return Num2Str(tenths / 10) + '.' + kDigits[tenths % 10];
}

int HexDigitValue(char digit) {
    const std::size_t value = kDigits.find(to_upper(digit));
    return value == kDigits.npos ? 0 : static_cast<int>(value);
}

int Str2Num(std::string_view text, int radix) {
    if (radix != 2 && radix != 10 && radix != 16) return 0;
    std::uint32_t value = 0;
    // Unsigned arithmetic lets large values wrap, so "FFFFFFFF" in radix 16 returns -1.
    for (const char digit : text) value = value * radix + HexDigitValue(digit);
    return static_cast<int>(value);
}

// Positions count from 1. A smaller first is taken as 1 without shortening the count.
std::string substring(std::string_view text, int first, int count) {
    if (first > length(text) || count <= 0) return {};
    return std::string(text.substr(std::max(first, 1) - 1, count));
}

std::string repeat(char c, int count) { return std::string(std::max(count, 0), c); }

std::string PadStrLeft(std::string_view text, int width, char fill) {
    return repeat(fill, width - length(text)).append(text);
}

std::string PadStrRight(std::string_view text, int width, char fill) {
    return std::string(text) + repeat(fill, width - length(text));
}

// An odd blank goes to the right: "abc" in width 6 gets one before and two after.
std::string CenterStr(std::string_view text, int width) {
    return PadStrRight(repeat(' ', (width - length(text)) / 2).append(text), width);
}

std::string ShortenStrMiddle(std::string_view text, int width) {
    if (length(text) <= width) return std::string(text);
    const int head = width / 2 - 1;
    // The tail takes what the head and ellipsis leave, so the result is exactly width long. Where
    // they don't fit, the text is simply cut.
    const int tail = width - head - length(kEllipsis);
    if (head < 0 || tail < 0) return substring(text, 1, width);
    return substring(text, 1, head).append(kEllipsis).append(text.substr(text.size() - tail));
}

std::string TrimStr(std::string_view text) { return TrimLeftMax(without_trailing(text, " "), 0); }

std::string TrimLeftMax(std::string_view text, int count) {
    // A count of 0 means no limit.
    const std::size_t limit = count == 0 ? text.size() : count;
    // For a text of blanks alone the search gives npos; the size caps it, since substr throws
    // beyond the end.
    return std::string(text.substr(std::min({text.find_first_not_of(' '), limit, text.size()})));
}

std::string TrimRightMin(std::string_view text, int min) {
    return PadStrRight(without_trailing(text, " "), std::min(min, length(text)) - 1);
}

std::string trim_trailing_blanks(std::string_view text) {
    using namespace std::string_view_literals;
    // The literal carries its length. As a plain C string the set would end at its leading NUL and
    // nothing would be trimmed.
    return std::string(without_trailing(text, "\0 \xFF"sv));
}

std::string cut_at_nul(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::string_view line = text.substr(0, text.find('\n'));
        // This comes before the carriage return is dropped, because the line's size must still
        // cover it. The minimum serves a last line without a newline.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

std::string ReverseStr(std::string_view text) { return {text.rbegin(), text.rend()}; }

std::string ReplaceChar(std::string_view text, char old_char, char new_char) {
    return map_chars(text, [=](char c) { return c == old_char ? new_char : c; });
}

std::string DeleteChar(std::string_view text, char c) {
    std::string result(text);
    std::erase(result, c);
    return result;
}

std::string FilterStr(std::string_view text, const tCHARSET& charset, char replacement) {
    // The charset is asked first, so an accented letter it contains stays. The unsigned parameter
    // lets codes from 80h on reach the table even where char is signed.
    return map_chars(text, [&](unsigned char c) -> char {
        if (charset.contains(c)) return c;
        if (c >= kFirstAccented && c - kFirstAccented < length(kUnaccented)) return kUnaccented[c - kFirstAccented];
        return c == 0 ? ' ' : replacement;
    });
}

}  // namespace base
