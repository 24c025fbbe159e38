#include "base/paths.hpp"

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

std::string displayable(std::string_view path) {
    constexpr tCHARSET kPlain = display_charset.without("~`^$");
    return FilterStr(utf8_to_cp437(path, '_'), kPlain, '_');
}

}  // namespace base
