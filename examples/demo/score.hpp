// "Evening Carrier": A minor, 112 beats a minute. A line is a sixteenth, and a section is a pattern of four bars.
#pragma once

#include <array>
#include <string_view>

namespace demo {

struct Chord {
    std::string_view root;                   // of the bass
    std::array<std::string_view, 4> pad;     // close, and moving by steps from chord to chord
    std::array<std::string_view, 4> broken;  // for the harp
};

inline constexpr Chord kAm{"A2", {"A3", "C4", "E4", "G4"}, {"A3", "E4", "B4", "C5"}};
inline constexpr Chord kC{"C2", {"G3", "C4", "E4", "G4"}, {"C4", "G4", "D5", "E5"}};
inline constexpr Chord kDm{"D2", {"A3", "D4", "F4", "A4"}, {"D3", "A3", "E4", "F4"}};
inline constexpr Chord kE7{"E2", {"G#3", "B3", "D4", "E4"}, {"E3", "B3", "E4", "G#4"}};
inline constexpr Chord kEm{"E2", {"G3", "B3", "D4", "E4"}, {"E3", "B3", "E4", "G4"}};
inline constexpr Chord kF{"F2", {"A3", "C4", "F4", "A4"}, {"F3", "C4", "G4", "A4"}};
inline constexpr Chord kG{"G2", {"G3", "B3", "D4", "G4"}, {"G3", "D4", "A4", "B4"}};

// Which of the chord's broken notes the harp plays on each eighth.
inline constexpr int kHarpFigure[] = {0, 1, 2, 3, 1, 3, 2, 1};

// A bar of the rhythm section, a character a line. In the bass R is the root, F the fifth, O the octave and "-" a
// release. In the drums a capital is a full stroke and a small letter a soft one: Kick, Snare, Hi-hat, Open hi-hat,
// Crash, and the toms T (high) and L (low).
struct Groove {
    std::string_view bass, kick, snare, hats, others;
};

// clang-format off
inline constexpr Groove kTacet  {};
inline constexpr Groove kTicking{"",                 "",                 "",                 "..h...h...h...h.", ""};
inline constexpr Groove kPickUp {"........R.....-.", "........K.......", "............ssSS", "..h...h...O.....", ""};
inline constexpr Groove kStroll {"R.-R.-O-R..-.RF-", "K..k....K.......", "....S.......S...", "h.H.h.H.h.H.h.Hh", ""};
inline constexpr Groove kSetOff {kStroll.bass,       kStroll.kick,       kStroll.snare,      kStroll.hats,       "C"};
inline constexpr Groove kTurn   {"R.-R.-O-R.-RF-O-", "K..k....K.k.....", "....S..s....S.ss", "h.H.h.H.h.H.h.O.", ""};
inline constexpr Groove kDrive  {"R-R.O-RRR-R.O-F.", "K...K...K...K...", "....S.......S..s", "HhO.HhO.HhO.HhO.", ""};
inline constexpr Groove kLift   {kDrive.bass,        kDrive.kick,        kDrive.snare,       kDrive.hats,        "C"};
inline constexpr Groove kFill   {"R-R.O-R.R.....-.", "K...K...K.......", "....S...Ss......", "HhO.HhO.H.......", "..........TtTLlL"};
inline constexpr Groove kClose  {"R...............", "K...............", "",                 "",                 "C"};
inline constexpr Groove kRingOut{"....-...........", "",                 "",                 "",                 ""};
// clang-format on

struct Bar {
    const Chord& chord;
    const Groove& groove;
};

// A tune is notes with their lengths in lines. "r" is a rest, and "~" glides to the note from the one before.
struct Section {
    std::string_view name;
    std::array<Bar, 4> bars;
    std::string_view lead;
    std::string_view bell;
};

inline constexpr Section kSections[] = {
    {
        .name = "Intro: harp, pad and bell",
        .bars = {{{kAm, kTacet}, {kF, kTacet}, {kC, kTicking}, {kG, kPickUp}}},
        .bell = "E5:6 D5:2 C5:4 E5:4  A4:16  G5:6 E5:2 D5:4 E5:4  D5:16",
    },
    {
        .name = "Bass and drums come in",
        .bars = {{{kAm, kSetOff}, {kF, kStroll}, {kC, kStroll}, {kG, kTurn}}},
        .lead = "r:60 B4:2 D5:2",
        .bell = "A5:6 B5:2 C6:4 E6:4  C6:8 A5:8  G5:6 C6:2 D6:4 E6:4  B5:16",
    },
    {
        .name = "Theme",
        .bars = {{{kAm, kSetOff}, {kF, kStroll}, {kC, kStroll}, {kG, kTurn}}},
        .lead = "E5:6 D5:2 C5:2 D5:2 ~E5:4  A4:10 r:2 A4:2 C5:2  G5:6 E5:2 D5:2 C5:2 E5:4  ~D5:10 r:2 B4:2 D5:2",
    },
    {
        .name = "Theme, answered",
        .bars = {{{kAm, kStroll}, {kF, kStroll}, {kDm, kStroll}, {kE7, kFill}}},
        .lead = "E5:6 D5:2 C5:2 D5:2 E5:2 G5:2  ~A5:10 r:2 G5:2 E5:2  F5:6 E5:2 D5:4 A4:4  ~B4:8 r:2 E5:2 F#5:2 G#5:2",
        .bell = "r:20 C6:2 E6:2 F6:28 E6:2 D6:2 B5:8",
    },
    {
        .name = "Chorus",
        .bars = {{{kF, kLift}, {kG, kDrive}, {kEm, kDrive}, {kAm, kDrive}}},
        .lead = "A5:3 G5:3 A5:2 C6:6 A5:2  B5:3 A5:3 G5:2 D5:6 r:2  G5:3 E5:3 G5:2 B5:6 G5:2  A5:3 G5:3 E5:2 C5:6 r:2",
        .bell = "F6:16  D6:10 G5:2 B5:2 D6:2  E6:16  C6:10 A5:2 C6:2 E6:2",
    },
    {
        .name = "Chorus, turning back",
        .bars = {{{kDm, kDrive}, {kG, kDrive}, {kC, kDrive}, {kE7, kFill}}},
        .lead = "F5:3 E5:3 F5:2 A5:6 F5:2  G5:3 F5:3 D5:2 B4:4 D5:4  ~E5:6 G5:2 C6:4 B5:2 A5:2  "
                "~G#5:8 r:2 E5:2 F#5:2 G#5:2",
        .bell = "D6:16  B5:16  G6:16  E6:4 D6:2 B5:10",
    },
    {
        .name = "Coda",
        .bars = {{{kDm, kLift}, {kE7, kTurn}, {kAm, kClose}, {kAm, kRingOut}}},
        .lead = "F5:3 E5:3 F5:2 A5:6 F5:2  E5:6 D5:2 C5:4 B4:4  ~A4:18 r:14",
        .bell = "D6:16  B5:16  A5:4 C6:4 E6:4 B6:4  A6:16",
    },
};

// By the sections' places above.
inline constexpr int kOrder[] = {0, 1, 2, 3, 4, 5, 4, 6};

}  // namespace demo
