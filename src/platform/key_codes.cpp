/*
 * Turns a key press and the state of the shift keys into a key code, with the scan code in the
 * high byte and the character in the low one. key_code() has codes_of() work out four codes for
 * the key, from a table, by counting from a first key or from the US layout, and then picks one by
 * the shift keys held. The layout also answers us_character() and us_shifted_character(), on which
 * the codes of the typing keys are built.
 */
#include "platform/key_codes.hpp"

#include <algorithm>
#include <string_view>

namespace platform {
namespace {

// Marks a combination that gives no code; key_code() turns it into nothing.
constexpr KeyCode kNoCode = 0;

// For example, code(0x39, 0x20) is 0x3920, the entry for the space bar.
constexpr KeyCode code(int scan, int character = 0) { return scan << 8 | character; }

// The tables fill these by position, so the order of the members must stay as it is.
struct Codes {
    KeyCode plain = kNoCode;
    KeyCode shifted = kNoCode;
    KeyCode ctrl = kNoCode;
    KeyCode alt = kNoCode;
};

struct KeyRow {
    Scan key;
    Codes codes;
};

// clang-format off
constexpr KeyRow kControlKeys[] = {
    {Scan::esc,       {0x011B, 0x011B, 0x011B, 0x0100}},
    {Scan::backspace, {0x0E08, 0x0E08, 0x0E7F, 0x0E00}},
    {Scan::tab,       {0x0F09, 0x0F00, 0x9400, 0xA500}},
    {Scan::enter,     {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00}},
    {Scan::space,     {0x3920, 0x3920, 0x3920, 0x3920}},
    {Scan::num_star,  {0x372A, 0x372A, 0x9600, 0x3700}},
    {Scan::num_minus, {0x4A2D, 0x4A2D, 0x8E00, 0x4A00}},
    {Scan::num_plus,  {0x4E2B, 0x4E2B, 0x9000, 0x4E00}},
    {Scan::f11,       {0x8500, 0x8700, 0x8900, 0x8B00}},
    {Scan::f12,       {0x8600, 0x8800, 0x8A00, 0x8C00}},
};

// "Shifted" is the keypad's digit, and only the cursor block has the codes with Alt.
constexpr KeyRow kKeypadKeys[] = {
    {Scan::home,      {0x4700, 0x4737, 0x7700, 0x9700}},
    {Scan::up,        {0x4800, 0x4838, 0x8D00, 0x9800}},
    {Scan::page_up,   {0x4900, 0x4939, 0x8400, 0x9900}},
    {Scan::left,      {0x4B00, 0x4B34, 0x7300, 0x9B00}},
    {Scan::num5,      {0x4C00, 0x4C35, 0x8F00, kNoCode}},
    {Scan::right,     {0x4D00, 0x4D36, 0x7400, 0x9D00}},
    {Scan::end,       {0x4F00, 0x4F31, 0x7500, 0x9F00}},
    {Scan::down,      {0x5000, 0x5032, 0x9100, 0xA000}},
    {Scan::page_down, {0x5100, 0x5133, 0x7600, 0xA100}},
    {Scan::ins,       {0x5200, 0x5230, 0x9200, 0xA200}},
    {Scan::del,       {0x5300, 0x532E, 0x9300, 0xA300}},
};
// clang-format on

constexpr Codes kGreySlash{0x352F, 0x352F, 0x9500, 0xA400};
constexpr Codes kFirstFunctionKey{0x3B00, 0x5400, 0x5E00, 0x6800};
constexpr KeyCode kAltDigit1 = 0x7800;

// One character for each key, counted from `first`, so the keys of a row need consecutive Scan
// values. Both strings must be equally long, as only the length of `plain` is checked.
struct TypingRow {
    Scan first;
    std::string_view plain;
    std::string_view shifted;
};

constexpr TypingRow kUsLayout[] = {
    {Scan::digit1, "1234567890-=", "!@#$%^&*()_+"},
    {Scan::q, "qwertyuiop[]", "QWERTYUIOP{}"},
    {Scan::a, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {Scan::backslash, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {Scan::iso_backslash, "\\", "|"},
};

int steps_from(Scan first, Scan key) { return static_cast<int>(key) - static_cast<int>(first); }

// `level` chooses the plain or the shifted string. Two steps on from Scan::q is 'e' in the one and
// 'E' in the other; a key in no row gives 0.
char character_in(std::string_view TypingRow::*level, Scan key) {
    for (const TypingRow& row : kUsLayout) {
        const int column = steps_from(row.first, key);
        if (column >= 0 && column < std::ssize(row.plain)) return (row.*level)[column];
    }
    return 0;
}

template <std::size_t N>
const Codes* find_codes(const KeyRow (&table)[N], Scan key) {
    // The table lives as long as the program, so the pointer into it stays valid.
    const auto row = std::find_if(table, table + N, [&](const KeyRow& candidate) { return candidate.key == key; });
    return row == table + N ? nullptr : &row->codes;
}

Codes function_key_codes(Scan key) {
    // Each key after F1 adds one to the scan byte: F3 with Shift is 0x5400 + 0x0200 = 0x5600.
    const auto step = [&](KeyCode first) -> KeyCode { return first + code(steps_from(Scan::f1, key)); };
    const Codes& f1 = kFirstFunctionKey;
    return {step(f1.plain), step(f1.shifted), step(f1.ctrl), step(f1.alt)};
}

Codes keypad_codes(Codes codes, const HostKey& press, const ShiftFlags& flags) {
    // A grey key ignores Num Lock, and Shift makes no difference to it.
    if (press.grey) return {codes.plain, codes.plain, codes.ctrl, codes.alt};
    // Num Lock reverses what Shift does: Home then gives 0x4737, and 0x4700 with Shift. `codes` is
    // a copy, so the table is not touched.
    if (flags.num_lock) std::swap(codes.plain, codes.shifted);
    return {codes.plain, codes.shifted, codes.ctrl, kNoCode};
}

// Ctrl makes a control character of a key that has one of '@' to '_' on it.
KeyCode ctrl_code(Scan key) {
    if (key == Scan::grave) return kNoCode;
    // The plain character is tried first. C has no match in 'c' but one in 'C', which gives 3; the
    // 6 key gets 0x1E from its '^'. The 2 key gets character 0 from '@', yet still has a code,
    // thanks to its scan byte.
    for (const char character : {us_character(key), us_shifted_character(key)}) {
        if (character >= '@' && character <= '_') return code(static_cast<int>(key), character - '@');
    }
    return kNoCode;
}

Codes typing_key_codes(const HostKey& press, const ShiftFlags& flags) {
    char plain = us_character(press.key);
    char shifted = us_shifted_character(press.key);
    // Caps Lock touches letters only, and Shift undoes it, since the two are swapped.
    if (flags.caps_lock && plain >= 'a' && plain <= 'z') std::swap(plain, shifted);

    const int scan = static_cast<int>(press.key);
    const bool in_digit_row = press.key <= Scan::equals;
    // A character that came with the press takes both the plain and the shifted place, whatever
    // Caps Lock says, while Ctrl and Alt still go by the US layout. Alt+3 is two steps from the 1:
    // 0x7800 + 0x0200 = 0x7A00.
    return {
        .plain = code(scan, press.character.value_or(plain)),
        .shifted = code(scan, press.character.value_or(shifted)),
        .ctrl = ctrl_code(press.key),
        .alt = in_digit_row ? KeyCode(kAltDigit1 + code(steps_from(Scan::digit1, press.key))) : code(scan),
    };
}

Codes codes_of(const HostKey& press, const ShiftFlags& flags) {
    if (const Codes* codes = find_codes(kControlKeys, press.key)) return *codes;
    if (const Codes* codes = find_codes(kKeypadKeys, press.key)) return keypad_codes(*codes, press, flags);
    if (press.key >= Scan::f1 && press.key <= Scan::f10) return function_key_codes(press.key);
    // Has to come before the typing keys, for the layout has a slash too and would claim the grey
    // one.
    if (press.key == Scan::slash && press.grey) return kGreySlash;
    if (us_character(press.key) != 0) return typing_key_codes(press, flags);
    return {};
}

}  // namespace

std::optional<KeyCode> key_code(const HostKey& press, const ShiftFlags& flags) {
    const Codes codes = codes_of(press, flags);
    // The last match wins: Alt over Ctrl, Ctrl over Shift. It wins even without a code, so Alt
    // with Home on the keypad gives nothing instead of falling back to the plain code.
    KeyCode chosen = codes.plain;
    if (flags.left_shift || flags.right_shift) chosen = codes.shifted;
    if (flags.ctrl) chosen = codes.ctrl;
    if (flags.alt) chosen = codes.alt;
    if (chosen == kNoCode) return std::nullopt;
    return chosen;
}

// The 0 for a key outside the layout is also how codes_of() tells that it is no typing key.
char us_character(Scan key) { return character_in(&TypingRow::plain, key); }

char us_shifted_character(Scan key) { return character_in(&TypingRow::shifted, key); }

// The lock keys do not count as modifiers here.
bool is_modifier(Scan key) {
    return key == Scan::left_shift || key == Scan::right_shift || key == Scan::ctrl || key == Scan::alt;
}

}  // namespace platform
