/*
 * Feeds hand-built SDL events through translate_keys and post_keys, and checks the codes that a
 * program then reads with read_key. A Press describes one chord, events_of spreads it into the
 * events in their order, and codes_of posts them and collects what arrives. The posted keys and
 * the shift flags belong to the platform and not to a test, so a key left unread could turn up in
 * a later check.
 */
#include "platform/sdl/key_events.hpp"

#include <gmock/gmock.h>

#include <cstring>

#include "platform/host.hpp"

namespace platform::sdl {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// The key is a position on the keyboard, while text and symbol are what the host's layout makes of
// it: the German y is SDL_SCANCODE_Z with the text "y". A null text means that no text event
// follows, as for a dead accent.
struct Press {
    SDL_Scancode key;
    int modifiers = 0;
    const char* text = nullptr;
    SDL_Keycode symbol = 0;
};

SDL_Event key_event(Uint32 type, SDL_Scancode key, int modifiers = 0, SDL_Keycode symbol = 0) {
    return {.key = {.type = type, .keysym = {.scancode = key, .sym = symbol, .mod = static_cast<Uint16>(modifiers)}}};
}

// As SDL reports a chord: the modifiers' presses, the key's, its text, and the releases.
std::vector<SDL_Event> events_of(const Press& press) {
    // Num Lock and the GUI key are missing here, so they show only in the modifier state of the
    // events and get no press of their own.
    constexpr std::pair<int, SDL_Scancode> kModifierKeys[] = {
        {KMOD_LCTRL, SDL_SCANCODE_LCTRL},   {KMOD_RCTRL, SDL_SCANCODE_RCTRL}, {KMOD_LSHIFT, SDL_SCANCODE_LSHIFT},
        {KMOD_RSHIFT, SDL_SCANCODE_RSHIFT}, {KMOD_LALT, SDL_SCANCODE_LALT},   {KMOD_RALT, SDL_SCANCODE_RALT},
    };
    std::vector<SDL_Event> events;
    const auto add_modifiers = [&](Uint32 type) {
        for (const auto& [bit, key] : kModifierKeys) {
            // Carries the chord's whole modifier state, even on the first press and the last
            // release.
            if (press.modifiers & bit) events.push_back(key_event(type, key, press.modifiers));
        }
    };
    add_modifiers(SDL_KEYDOWN);
    events.push_back(key_event(SDL_KEYDOWN, press.key, press.modifiers, press.symbol));
    // The text is copied into the event's fixed array, so it must fit there with its closing zero.
    if (press.text) std::strcpy(events.emplace_back(SDL_Event{.text = {.type = SDL_TEXTINPUT}}).text.text, press.text);
    events.push_back(key_event(SDL_KEYUP, press.key, press.modifiers));
    add_modifiers(SDL_KEYUP);
    return events;
}

std::vector<KeyCode> codes_of(std::span<const SDL_Event> events) {
    post_keys(translate_keys(events));
    std::vector<KeyCode> codes;
    // Takes at most one code a pass, ten in all. Asking key_waiting first lets a chord that gives
    // no key end in an empty list.
    for (int pass = 0; pass < 10; ++pass) {
        idle();
        if (key_waiting()) codes.push_back(read_key());
    }
    return codes;
}

TEST(KeyEvents, HostKeysGiveTheirCodes) {
    // clang-format off
    const struct { const char* what; Press press; std::vector<KeyCode> codes; } kCases[] = {
        {"Tab",                {SDL_SCANCODE_TAB},                                    {0x0F09}},
        {"Shift+Tab",          {SDL_SCANCODE_TAB, KMOD_LSHIFT},                       {0x0F00}},
        {"Ctrl+I",             {SDL_SCANCODE_I, KMOD_LCTRL},                          {0x1709}},
        {"Ctrl+M",             {SDL_SCANCODE_M, KMOD_RCTRL},                          {0x320D}},
        {"Ctrl+[",             {SDL_SCANCODE_LEFTBRACKET, KMOD_LCTRL},                {0x1A1B}},
        {"Ctrl+Enter",         {SDL_SCANCODE_RETURN, KMOD_LCTRL},                     {0x1C0A}},
        {"Ctrl+Backspace",     {SDL_SCANCODE_BACKSPACE, KMOD_LCTRL},                  {0x0E7F}},
        {"Alt+0",              {SDL_SCANCODE_0, KMOD_LALT, "0"},                      {0x8100}},
        {"Shift+F10",          {SDL_SCANCODE_F10, KMOD_RSHIFT},                       {0x5D00}},
        {"slash",              {SDL_SCANCODE_SLASH, 0, "/"},                          {0x352F}},
        {"keypad 7",           {SDL_SCANCODE_KP_7},                                   {0x4700}},
        {"keypad 7, Num Lock", {SDL_SCANCODE_KP_7, KMOD_NUM, "7"},                    {0x4737}},
        {"keypad dot, German", {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, ","},               {0x532E}},
        {"Up, Num Lock",       {SDL_SCANCODE_UP, KMOD_NUM},                           {0x4800}},
        {"grey Enter",         {SDL_SCANCODE_KP_ENTER},                               {0x1C0D}},
        {"grey plus",          {SDL_SCANCODE_KP_PLUS, 0, "+"},                        {0x4E2B}},
        {"German y",           {SDL_SCANCODE_Z, 0, "y"},                              {0x2C79}},
        {"German O umlaut",    {SDL_SCANCODE_SEMICOLON, KMOD_LSHIFT, "Ö"},            {0x2799}},
        {"German AltGr+Q",     {SDL_SCANCODE_Q, KMOD_RALT, "@", 'q'},                 {0x1040}},
        {"German dead accent", {SDL_SCANCODE_EQUALS},                                 {0x0D00}},
        {"Russian letter",     {SDL_SCANCODE_Z, 0, "я"},                              {0x2C7A}},
        {"right Alt+C",        {SDL_SCANCODE_C, KMOD_RALT, "c", 'c'},                 {0x2E00}},
        {"Dvorak right Alt+J", {SDL_SCANCODE_C, KMOD_RALT | KMOD_LSHIFT, "J", 'j'},   {0x2E00}},
        {"desktop shortcut",   {SDL_SCANCODE_E, KMOD_LGUI, "e"},                      {}},
        {"no PC key",          {SDL_SCANCODE_VOLUMEUP},                               {}},
    };
    // clang-format on
    for (const auto& row : kCases) EXPECT_THAT(codes_of(events_of(row.press)), ElementsAreArray(row.codes)) << row.what;
}

TEST(KeyEvents, AltGraphIsNeitherCtrlNorAlt) {
    post_keys(translate_keys(events_of({SDL_SCANCODE_8, KMOD_RALT, "[", '8'})));
    EXPECT_EQ(read_key(), 0x095B);
    EXPECT_FALSE(shift_flags().alt || shift_flags().ctrl);
}

TEST(KeyEvents, HostRepeatsAreDropped) {
    auto events = events_of({SDL_SCANCODE_A, 0, "a"});
    // Without modifiers the events are press, text and release, so the repeated press goes in
    // between text and release. The flag is set on the inserted copy alone, and the first press
    // still counts.
    events.insert(events.begin() + 2, events[0])->key.repeat = 1;
    EXPECT_THAT(codes_of(events), ElementsAre(0x1E61));
}

}  // namespace
}  // namespace platform::sdl
