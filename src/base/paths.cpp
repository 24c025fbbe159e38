#include "base/paths.hpp"

#include <algorithm>
#include <utility>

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

// The run of "?" that ends the mask takes as many of the last characters as it likes, up to one for each mark.
bool part_matches(std::string_view mask, std::string_view text) {
    const std::size_t optional = mask.size() - (mask.find_last_not_of('?') + 1);
    mask.remove_suffix(optional);
    for (std::size_t taken = 0; taken <= std::min(optional, text.size()); ++taken) {
        if (matches(mask, text.substr(0, text.size() - taken))) return true;
    }
    return false;
}

// The name, and the extension after the last dot; none without a dot.
std::pair<std::string_view, std::string_view> name_and_extension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == name.npos) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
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

bool file_mask_matches(std::string_view mask, std::string_view name) {
    const std::string lower_mask = Lower(mask);
    const std::string lower_name = Lower(name);
    if (lower_mask.find('.') == lower_mask.npos) return part_matches(lower_mask, lower_name);
    const auto [mask_name, mask_extension] = name_and_extension(lower_mask);
    const auto [file_name, file_extension] = name_and_extension(lower_name);
    return part_matches(mask_name, file_name) && part_matches(mask_extension, file_extension);
}

std::string displayable(std::string_view path) { return shown(path, display_charset.without("~`^$")); }

std::string displayable_plain(std::string_view path) { return shown(path, display_charset); }

}  // namespace base
