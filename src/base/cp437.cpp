/*
 * Translates text between code page 437 and UTF-8 through one table, indexed by code and holding
 * Unicode characters. Going out, each byte picks its entry; coming in, each decoded code point is
 * searched for. Malformed input decodes to U+FFFD, which the table lacks, so it ends as the
 * replacement like any other unknown character.
 */
#include "base/cp437.hpp"

#include <bit>

namespace base {
namespace {

constexpr std::u32string_view kPictures =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    U" !\"#$%&'()*+,-./0123456789:;<=>?"
    U"@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    U"`abcdefghijklmnopqrstuvwxyz{|}~⌂"
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(kPictures.size() == 256);

constexpr char32_t kMalformed = 0xFFFD;
constexpr char32_t kFirstNonAscii = 0x80;

constexpr bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
constexpr char continuation(char32_t bits) { return static_cast<char>(0x80 | (bits & 0x3F)); }

// No picture needs more than three bytes.
void append_utf8(std::string& text, char32_t code_point) {
    if (code_point < kFirstNonAscii) {
        text += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        text += {static_cast<char>(0xC0 | code_point >> 6), continuation(code_point)};
    } else {
        text += {static_cast<char>(0xE0 | code_point >> 12), continuation(code_point >> 6), continuation(code_point)};
    }
}

char32_t take_code_point(std::string_view& text) {
    const unsigned char lead = text.front();
    text.remove_prefix(1);
    // The leading one bits give the length. E2 96 88 has three, so the lead keeps its low four
    // bits, 2, and the others bring it to 2588h.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return kMalformed;

    char32_t code_point = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks the sequence stays in the text and is decoded next as a start of
        // its own.
        if (text.empty() || !is_continuation(text.front())) return kMalformed;
        code_point = code_point << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // C1 81 would otherwise pass for the letter 41h.
    return code_point < kFirstNonAscii ? kMalformed : code_point;
}

}  // namespace

std::string cp437_to_utf8(std::string_view text) {
    std::string result;
    for (const unsigned char code : text) append_utf8(result, kPictures[code]);
    return result;
}

std::string utf8_to_cp437(std::string_view text, char replacement) {
    std::string result;
    while (!text.empty()) result += cp437_from_unicode(take_code_point(text)).value_or(replacement);
    return result;
}

std::optional<char> cp437_from_unicode(char32_t code_point) {
    // A blank must not reach the search, which would find it at index 0 instead of 20h.
    if (code_point < kFirstNonAscii) return static_cast<char>(code_point);
    const std::size_t code = kPictures.find(code_point);
    if (code == kPictures.npos) return std::nullopt;
    return static_cast<char>(code);
}

}  // namespace base
