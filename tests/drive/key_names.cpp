/*
 * Turns the names and characters of a script into key presses. A chord is split at its plus signs
 * and each part looked up in two tables; a single capital or digit goes by way of the search that
 * finds the keys for a typed character. That search tries the scan codes in turn against the US
 * layout.
 */
#include "drive/key_names.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

namespace drive {
namespace {

using platform::HostKey;
using platform::Scan;

struct NamedKey {
    std::string_view name;
    Scan key;
};

// clang-format off
constexpr NamedKey kKeys[] = {
    {"Esc", Scan::esc}, {"Enter", Scan::enter}, {"Tab", Scan::tab}, {"Space", Scan::space},
    {"Backspace", Scan::backspace},
    {"Shift", Scan::left_shift}, {"RShift", Scan::right_shift}, {"Ctrl", Scan::ctrl}, {"Alt", Scan::alt},
    {"CapsLock", Scan::caps_lock}, {"NumLock", Scan::num_lock}, {"ScrollLock", Scan::scroll_lock},
    {"Grave", Scan::grave}, {"Minus", Scan::minus}, {"Equals", Scan::equals}, {"LBracket", Scan::left_bracket},
    {"RBracket", Scan::right_bracket}, {"Backslash", Scan::backslash}, {"Semicolon", Scan::semicolon},
    {"Quote", Scan::quote}, {"Comma", Scan::comma}, {"Period", Scan::period}, {"Slash", Scan::slash},
    {"F1", Scan::f1}, {"F2", Scan::f2}, {"F3", Scan::f3}, {"F4", Scan::f4}, {"F5", Scan::f5}, {"F6", Scan::f6},
    {"F7", Scan::f7}, {"F8", Scan::f8}, {"F9", Scan::f9}, {"F10", Scan::f10}, {"F11", Scan::f11}, {"F12", Scan::f12},
    {"Num0", Scan::ins}, {"Num1", Scan::end}, {"Num2", Scan::down}, {"Num3", Scan::page_down}, {"Num4", Scan::left},
    {"Num5", Scan::num5}, {"Num6", Scan::right}, {"Num7", Scan::home}, {"Num8", Scan::up}, {"Num9", Scan::page_up},
    {"NumPlus", Scan::num_plus}, {"NumMinus", Scan::num_minus}, {"NumStar", Scan::num_star}, {"NumDot", Scan::del},
};

// These share their scan codes with keys of the table above and differ only in the grey flag: Num7
// and Home are both Scan::home.
constexpr NamedKey kGreyKeys[] = {
    {"Ins", Scan::ins}, {"Del", Scan::del}, {"Home", Scan::home}, {"End", Scan::end}, {"PgUp", Scan::page_up},
    {"PgDn", Scan::page_down}, {"Up", Scan::up}, {"Down", Scan::down}, {"Left", Scan::left}, {"Right", Scan::right},
    {"NumSlash", Scan::slash}, {"NumEnter", Scan::enter},
};
// clang-format on

HostKey key_named(std::string_view name) {
    for (const NamedKey& named : kKeys) {
        if (named.name == name) return {.key = named.key};
    }
    for (const NamedKey& named : kGreyKeys) {
        if (named.name == name) return {.key = named.key, .grey = true};
    }
    // Typing A takes Shift and the key, but the name A means the key alone, which is the last of
    // the chord. Small letters are no names, so "a" is refused.
    if (name.size() == 1 && (std::isupper(name[0]) || std::isdigit(name[0]))) return chord_that_types(name[0]).back();
    throw std::invalid_argument("unknown key: " + std::string(name));
}

}  // namespace

Chord chord_named(std::string_view names) {
    Chord chord;
    // The <= lets an empty last part through to key_named(), which throws: "Ctrl+" gives "Ctrl"
    // and then "". With "Ctrl+F2", start goes from 0 to 5 to 8, which is past the size of 7.
    for (std::size_t start = 0; start <= names.size();) {
        const std::size_t end = std::min(names.find('+', start), names.size());
        chord.push_back(key_named(names.substr(start, end - start)));
        start = end + 1;
    }
    return chord;
}

Chord chord_that_types(char character) {
    if (character == ' ') return {{.key = Scan::space}};
    // The lowest code that fits wins, and each key is tried plain before it is tried with Shift. A
    // zero character skips the search and is refused.
    for (int code = 1; character != 0 && code < platform::kScanCodeCount; ++code) {
        const auto key = static_cast<Scan>(code);
        if (platform::us_character(key) == character) return {{.key = key}};
        if (platform::us_shifted_character(key) == character) return {{.key = Scan::left_shift}, {.key = key}};
    }
    throw std::invalid_argument(std::string("no key types ") + character);
}

}  // namespace drive
