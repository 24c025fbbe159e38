#include "base/paths.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/cp437.hpp"
#include "base/strings.hpp"

namespace base {
namespace {

std::size_t name_start(std::string_view path) { return path.rfind('/') + 1; }

// On a mismatch only the last "*" need take one more character, which keeps this quadratic at worst.
bool matches(std::string_view mask, std::string_view text) {
    std::size_t m = 0;
    std::size_t star = mask.npos;
    std::size_t star_end = 0;
    for (std::size_t t = 0; t < text.size();) {
        if (m < mask.size() && mask[m] == '*') {
            star = m++;
            star_end = t;
        } else if (m < mask.size() && (mask[m] == '?' || mask[m] == text[t])) {
            ++m;
            ++t;
        } else if (star != mask.npos) {
            m = star + 1;
            t = ++star_end;
        } else {
            return false;
        }
    }
    return mask.find_first_not_of('*', m) == mask.npos;
}

// What each character of a file mask stands for in a directory search.
enum class MaskMark : std::uint8_t {
    character,       // itself
    run,             // any characters
    run_to_the_ext,  // any characters but the name's last dot: a "*" before a dot
    one_or_none,     // "?": one character other than a dot, or none at a dot or at the end
    dot_or_end,      // a dot before a wildcard or at the end of the mask: a dot, or the end of the name
};

struct MaskStep {
    MaskMark mark;
    char character = 0;
};

std::vector<MaskStep> read_mask(std::string_view mask) {
    std::vector<MaskStep> steps;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char next = i + 1 < mask.size() ? mask[i + 1] : '\0';
        switch (mask[i]) {
        case '*': steps.push_back({next == '.' ? MaskMark::run_to_the_ext : MaskMark::run}); break;
        case '?': steps.push_back({MaskMark::one_or_none}); break;
        case '.':
            if (next == '\0' || next == '*' || next == '?') {
                steps.push_back({MaskMark::dot_or_end});
                break;
            }
            [[fallthrough]];
        default: steps.push_back({MaskMark::character, mask[i]});
        }
    }
    return steps;
}

// The length of the well-formed UTF-8 character at the start of the text, or 0 where none starts there. Overlong
// forms, surrogates and code points beyond U+10FFFF are none.
std::size_t character_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char second_low = 0x80, second_high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) second_low = 0xA0;
        if (lead == 0xED) second_high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) second_low = 0x90;
        if (lead == 0xF4) second_high = 0x8F;
    }
    if (length == 0 || text.size() < length || byte(1) < second_low || byte(1) > second_high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// C0 and DEL are one byte, C1 is U+0080 to U+009F. The line and paragraph separators break a line too, and the marks
// that turn the direction of what follows make a name read otherwise than it is.
bool is_control(std::string_view character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    if (character.size() == 1) return byte(0) < 0x20 || byte(0) == 0x7F;
    if (character.size() == 2) return (byte(0) == 0xC2 && byte(1) < 0xA0) || (byte(0) == 0xD8 && byte(1) == 0x9C);
    if (character.size() != 3 || byte(0) != 0xE2) return false;
    const unsigned code = (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);  // of U+2000 on
    return code == 0x0E || code == 0x0F || (code >= 0x28 && code <= 0x2E) || (code >= 0x66 && code <= 0x69);
}

std::string shown(std::string_view path, const tCHARSET& charset) {
    return FilterStr(utf8_to_cp437(path, '_'), charset, '_');
}

}  // namespace

std::string PathOnly(std::string_view path) { return std::string(path.substr(0, name_start(path))); }
std::string NameWithExt(std::string_view path) { return std::string(path.substr(name_start(path))); }

std::string NameOnly(std::string_view path) {
    const std::string name = NameWithExt(path);
    return name.substr(0, name.rfind('.'));
}

std::string ExtOnly(std::string_view path) {
    const std::string name = NameWithExt(path);
    const std::size_t dot = name.rfind('.');
    return dot == name.npos ? std::string() : Lower(name.substr(dot + 1));
}

bool WildcardMatch(std::string_view mask, std::string_view text) {
    while (mask.size() > text.size() && (mask.back() == '*' || mask.back() == '?')) mask.remove_suffix(1);
    return matches(mask, text);
}

// Follows every way through the mask at once, so a mask of any length costs its length for each character.
bool file_mask_matches(std::string_view mask, std::string_view name) {
    const std::vector<MaskStep> steps = read_mask(Lower(mask));
    const std::string text = Lower(name);
    const std::size_t last_dot = text.rfind('.');

    std::vector<bool> reached(steps.size() + 1);
    reached[0] = true;
    const auto pass_over_empty_steps = [&](std::size_t at) {
        const bool at_end = at == text.size();
        for (std::size_t s = 0; s < steps.size(); ++s) {
            const MaskMark mark = steps[s].mark;
            const bool takes_nothing = mark == MaskMark::run || mark == MaskMark::run_to_the_ext ||
                                       (mark == MaskMark::one_or_none && (at_end || text[at] == '.')) ||
                                       (mark == MaskMark::dot_or_end && at_end);
            if (reached[s] && takes_nothing) reached[s + 1] = true;
        }
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        pass_over_empty_steps(at);
        const char c = text[at];
        std::vector<bool> next(steps.size() + 1);
        for (std::size_t s = 0; s < steps.size(); ++s) {
            if (!reached[s]) continue;
            switch (steps[s].mark) {
            case MaskMark::character: next[s + 1] = next[s + 1] || c == steps[s].character; break;
            case MaskMark::run: next[s] = true; break;
            case MaskMark::run_to_the_ext: next[s] = next[s] || at != last_dot; break;
            case MaskMark::one_or_none: next[s + 1] = next[s + 1] || c != '.'; break;
            case MaskMark::dot_or_end: next[s + 1] = next[s + 1] || c == '.'; break;
            }
        }
        reached = std::move(next);
    }
    pass_over_empty_steps(text.size());
    return reached.back();
}

std::string displayable(std::string_view path) { return shown(path, display_charset.without("~`^$")); }

std::string displayable_plain(std::string_view path) { return shown(path, display_charset); }

std::string printable_host_text(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = character_length(text);
        const std::string_view character = text.substr(0, length);
        printable += length == 0 || is_control(character) ? std::string_view("?") : character;
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return printable;
}

}  // namespace base
