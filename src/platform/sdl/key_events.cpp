#include "platform/sdl/key_events.hpp"

#include <cctype>
#include <string>
#include <string_view>

#include "base/cp437.hpp"

namespace platform::sdl {
namespace {

// Keys that SDL numbers in a row.
struct KeyRun {
    SDL_Scancode first;
    std::initializer_list<Scan> keys;
    bool grey = false;
};

// clang-format off
using enum Scan;
const KeyRun kKeyRuns[] = {
    {SDL_SCANCODE_A, {a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z}},
    {SDL_SCANCODE_1, {digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9, digit0}},
    {SDL_SCANCODE_RETURN, {enter, esc, backspace, tab, space, minus, equals, left_bracket, right_bracket, backslash}},
    {SDL_SCANCODE_NONUSHASH, {backslash, semicolon, quote, grave, comma, period, slash, caps_lock}},
    {SDL_SCANCODE_F1, {f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12}},
    {SDL_SCANCODE_SCROLLLOCK, {scroll_lock}},
    {.first = SDL_SCANCODE_INSERT, .keys = {ins, home, page_up, del, end, page_down, right, left, down, up}, .grey = true},
    {SDL_SCANCODE_NUMLOCKCLEAR, {num_lock}},
    {.first = SDL_SCANCODE_KP_DIVIDE, .keys = {slash}, .grey = true},
    {SDL_SCANCODE_KP_MULTIPLY, {num_star, num_minus, num_plus}},
    {.first = SDL_SCANCODE_KP_ENTER, .keys = {enter}, .grey = true},
    {SDL_SCANCODE_KP_1, {end, down, page_down, left, num5, right, home, up, page_up, ins, del}},
    {SDL_SCANCODE_NONUSBACKSLASH, {iso_backslash}},
    {SDL_SCANCODE_LCTRL, {ctrl, left_shift, alt}},
    {SDL_SCANCODE_RCTRL, {ctrl, right_shift, alt}},
};
// clang-format on

std::optional<HostKey> host_key(const SDL_KeyboardEvent& event) {
    for (const KeyRun& run : kKeyRuns) {
        const int index = event.keysym.scancode - run.first;
        if (index < 0 || index >= std::ssize(run.keys)) continue;
        const auto is_on = [&](int lock) { return (event.keysym.mod & lock) != 0; };
        return HostKey{
            .key = std::data(run.keys)[index],
            .pressed = event.type == SDL_KEYDOWN,
            .grey = run.grey,
            .locks = Locks{.scroll = is_on(KMOD_SCROLL), .num = is_on(KMOD_NUM), .caps = is_on(KMOD_CAPS)},
        };
    }
    return std::nullopt;
}

// Nothing where the US layout is to stand in, as for a script that code page 437 lacks.
std::optional<char> character_of(Scan key, std::string_view text) {
    // A key without text is a dead key, unless it is a letter that an input method keeps to itself.
    if (text.empty()) return std::isalpha(us_character(key)) ? std::nullopt : std::optional<char>('\0');
    const char character = base::utf8_to_cp437(text, '\0').back();
    return character != '\0' ? std::optional(character) : std::nullopt;
}

// SDL reports AltGr as the right Alt. It shows by its work: the key types something that is not written on it.
bool typed_with_alt_graph(const SDL_Keysym& keysym, Scan key, std::string_view text) {
    if (!(keysym.mod & KMOD_RALT) || keysym.mod & (KMOD_LALT | KMOD_CTRL) || text.empty()) return false;
    if (us_character(key) == 0 || text[0] == us_character(key) || text[0] == us_shifted_character(key)) return false;
    const auto plain = base::cp437_from_unicode(keysym.sym);
    return plain && std::tolower(base::utf8_to_cp437(text).back()) != *plain;
}

}  // namespace

std::vector<HostKey> translate_keys(std::span<const SDL_Event> events) {
    std::vector<HostKey> keys;
    for (std::size_t index = 0; index < events.size(); ++index) {
        const SDL_Event& event = events[index];
        if ((event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) || event.key.repeat) continue;
        std::optional<HostKey> key = host_key(event.key);
        if (!key) continue;

        if (key->pressed) {
            // With the desktop's own modifier it is the desktop's shortcut, not a note.
            if (event.key.keysym.mod & KMOD_GUI) continue;

            const bool has_text = index + 1 < events.size() && events[index + 1].type == SDL_TEXTINPUT;
            const std::string_view text = has_text ? events[index + 1].text.text : "";
            key->character = character_of(key->key, text);
            if (typed_with_alt_graph(event.key.keysym, key->key, text)) keys.push_back({.key = alt, .pressed = false});
        }
        keys.push_back(*key);
    }
    return keys;
}

}  // namespace platform::sdl
