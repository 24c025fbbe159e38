// The names of the key codes that the key loops read. Held keys go by their place on the keyboard instead: Scan::f11.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/scan_codes.hpp"

namespace ui {

using platform::Scan;

// A key code: the scan code times 256 plus the character, which is 0 for keys that type none.
using Key = std::uint16_t;
using KeyList = std::vector<Key>;

constexpr char character_of(Key key) { return static_cast<char>(key & 0xFF); }
constexpr Scan scan_code_of(Key key) { return static_cast<Scan>(key >> 8); }
constexpr Key make_key(Scan scan, char character = 0) {
    return static_cast<Key>(static_cast<int>(scan) << 8 | character);
}

inline bool key_in_list(Key key, const KeyList& keys) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

// Never comes from the keyboard.
inline constexpr Key kNoKey = 0xFFFF;

inline constexpr Key kEsc = 0x011B, kEnter = 0x1C0D, kCtrlEnter = 0x1C0A, kSpace = 0x3920;
inline constexpr Key kTab = 0x0F09, kShiftTab = 0x0F00, kBackspace = 0x0E08, kCtrlBackspace = 0x0E7F;

// Punctuation as the US layout has it. Key reading finds the commands among it on other layouts too.
inline constexpr Key kMinus = 0x0C2D, kPlus = 0x0D2B, kEquals = 0x0D3D, kStar = 0x092A;
inline constexpr Key kLBracket = 0x1A5B, kRBracket = 0x1B5D, kLBrace = 0x1A7B, kRBrace = 0x1B7D;
inline constexpr Key kGrave = 0x2960, kTilde = 0x297E, kBackslash = 0x2B5C, kSlash = 0x352F;
inline constexpr Key kComma = 0x332C, kPeriod = 0x342E, kCtrlLBracket = 0x1A1B, kCtrlRBracket = 0x1B1D;

// Shift does not change the codes of the cursor block.
inline constexpr Key kUp = 0x4800, kDown = 0x5000, kLeft = 0x4B00, kRight = 0x4D00;
inline constexpr Key kHome = 0x4700, kEnd = 0x4F00, kPgUp = 0x4900, kPgDn = 0x5100;
inline constexpr Key kIns = 0x5200, kDel = 0x5300;
inline constexpr Key kCtrlUp = 0x8D00, kCtrlDown = 0x9100, kCtrlLeft = 0x7300, kCtrlRight = 0x7400;
inline constexpr Key kCtrlHome = 0x7700, kCtrlEnd = 0x7500, kCtrlPgUp = 0x8400, kCtrlPgDn = 0x7600;
inline constexpr Key kCtrlIns = 0x9200, kCtrlDel = 0x9300;
inline constexpr Key kAltUp = 0x9800, kAltDown = 0xA000, kAltLeft = 0x9B00, kAltRight = 0x9D00;

// The keypad. It gives its digits with Num Lock, or else with Shift.
inline constexpr Key kNum0 = 0x5230, kNum1 = 0x4F31, kNum2 = 0x5032, kNum3 = 0x5133, kNum4 = 0x4B34;
inline constexpr Key kNum5 = 0x4C35, kNum6 = 0x4D36, kNum7 = 0x4737, kNum8 = 0x4838, kNum9 = 0x4939;
inline constexpr Key kNumDot = 0x532E, kNumMinus = 0x4A2D, kNumPlus = 0x4E2B, kNumStar = 0x372A;

// F11 and F12 are read as held keys only.
inline constexpr Key kF1 = 0x3B00, kF2 = 0x3C00, kF3 = 0x3D00, kF4 = 0x3E00, kF5 = 0x3F00;
inline constexpr Key kF6 = 0x4000, kF7 = 0x4100, kF8 = 0x4200, kF9 = 0x4300, kF10 = 0x4400;
inline constexpr Key kShiftF1 = 0x5400, kShiftF2 = 0x5500, kShiftF3 = 0x5600, kShiftF4 = 0x5700;
inline constexpr Key kShiftF5 = 0x5800, kShiftF6 = 0x5900, kShiftF7 = 0x5A00, kShiftF8 = 0x5B00;
inline constexpr Key kShiftF9 = 0x5C00, kShiftF10 = 0x5D00;
inline constexpr Key kCtrlF1 = 0x5E00, kCtrlF2 = 0x5F00, kCtrlF3 = 0x6000, kCtrlF4 = 0x6100;
inline constexpr Key kCtrlF5 = 0x6200, kCtrlF6 = 0x6300, kCtrlF7 = 0x6400, kCtrlF8 = 0x6500;
inline constexpr Key kCtrlF9 = 0x6600, kCtrlF10 = 0x6700;
inline constexpr Key kAltF1 = 0x6800, kAltF2 = 0x6900, kAltF3 = 0x6A00, kAltF4 = 0x6B00, kAltF5 = 0x6C00;
inline constexpr Key kAltF6 = 0x6D00, kAltF7 = 0x6E00, kAltF8 = 0x6F00, kAltF9 = 0x7000, kAltF10 = 0x7100;

inline constexpr Key kCtrlA = 0x1E01, kCtrlB = 0x3002, kCtrlC = 0x2E03, kCtrlD = 0x2004, kCtrlE = 0x1205;
inline constexpr Key kCtrlF = 0x2106, kCtrlG = 0x2207, kCtrlH = 0x2308, kCtrlI = 0x1709, kCtrlJ = 0x240A;
inline constexpr Key kCtrlK = 0x250B, kCtrlL = 0x260C, kCtrlM = 0x320D, kCtrlN = 0x310E, kCtrlO = 0x180F;
inline constexpr Key kCtrlP = 0x1910, kCtrlQ = 0x1011, kCtrlR = 0x1312, kCtrlS = 0x1F13, kCtrlT = 0x1414;
inline constexpr Key kCtrlU = 0x1615, kCtrlV = 0x2F16, kCtrlW = 0x1117, kCtrlX = 0x2D18, kCtrlY = 0x1519;
inline constexpr Key kCtrlZ = 0x2C1A;

inline constexpr Key kAltA = 0x1E00, kAltB = 0x3000, kAltC = 0x2E00, kAltD = 0x2000, kAltE = 0x1200;
inline constexpr Key kAltF = 0x2100, kAltG = 0x2200, kAltH = 0x2300, kAltI = 0x1700, kAltJ = 0x2400;
inline constexpr Key kAltK = 0x2500, kAltL = 0x2600, kAltM = 0x3200, kAltN = 0x3100, kAltO = 0x1800;
inline constexpr Key kAltP = 0x1900, kAltQ = 0x1000, kAltR = 0x1300, kAltS = 0x1F00, kAltT = 0x1400;
inline constexpr Key kAltU = 0x1600, kAltV = 0x2F00, kAltW = 0x1100, kAltX = 0x2D00, kAltY = 0x1500;
inline constexpr Key kAltZ = 0x2C00;
inline constexpr Key kAlt1 = 0x7800, kAlt2 = 0x7900, kAlt3 = 0x7A00, kAlt4 = 0x7B00, kAlt5 = 0x7C00;
inline constexpr Key kAlt6 = 0x7D00, kAlt7 = 0x7E00, kAlt8 = 0x7F00, kAlt9 = 0x8000, kAlt0 = 0x8100;

}  // namespace ui
