// Names for the characters beyond ASCII that the screens draw. The box and block characters B0h..DFh are those of
// code page 437; nearly all other codes show the tracker's own symbols. Some are stored in songs, so none may move.
#pragma once

namespace ui::glyph {

// Arrows and pointers. Those that point sideways continue kHorizontal.
inline constexpr char kArrowUp = '\x18';
inline constexpr char kArrowDown = '\x19';
inline constexpr char kArrowRight = '\x1A';
inline constexpr char kArrowLeft = '\x1B';
inline constexpr char kArrowUpDown = '\x0A';    // a slide
inline constexpr char kFineArrowDown = '\x17';  // dotted
inline constexpr char kTriangleRight = '\x10';  // also "playing", and the mark on a pattern or an instrument
inline constexpr char kTriangleLeft = '\x11';
inline constexpr char kTriangleUp = '\x1E';
inline constexpr char kTriangleDown = '\x1F';

// The state of the player and the editor.
inline constexpr char kStep = '\x09';      // a triangle against a bar: playing row by row
inline constexpr char kRepeat = '\x13';    // a looping arrow; also leads the entry of the parent directory
inline constexpr char kLamp = '\x1C';      // a small light beside an instrument
inline constexpr char kDisk = '\x1D';      // the song has unsaved changes
inline constexpr char kLineFeed = '\x7F';  // an arrow that turns down: the cursor advances after an entry

// Numbers and units.
inline constexpr char kPointTwo = '\x05';  // ".2" in one cell
inline constexpr char kTimes = '\x9F';     // the multiplication sign
inline constexpr char kHertz = '\xAE';     // "Hz" in one cell

// Notes.
inline constexpr char kNote = '\x0D';         // a quaver
inline constexpr char kKeyOff = '\x0C';       // a raised cross: the key was released
inline constexpr char kEnvelopeEnd = '\xAF';  // where the release has died away

// Operators and four-operator pairs. A small digit and kOp read "1op", "2op" or "4op".
inline constexpr char kSmallOne = '\x01';
inline constexpr char kSmallTwo = '\x02';
inline constexpr char kSmallFour = '\x04';
inline constexpr char kOp = '\x03';
inline constexpr char kPairTop = '\xAC';     // the upper half of a bracket that joins two rows of a list
inline constexpr char kPairBottom = '\xAD';  // its lower half
inline constexpr char kPairFirst = '\xF4';   // two boxes, the upper one filled: precedes the first half's number
inline constexpr char kPairSecond = '\xF5';  // the lower one filled

// Panning.
inline constexpr char kSpeakerLeft = '\x15';  // with kSpeakerRight, a source that sounds to both sides
inline constexpr char kSpeakerRight = '\x16';
inline constexpr char kPanLeft = '\xAA';   // a small L at the end of a panning scale
inline constexpr char kPanRight = '\xAB';  // a small R
inline constexpr char kDiamond = '\xF1';   // centre panning; also links a pair, and is the dash of an upright note name

// The percussion voices, each as its two initials.
inline constexpr char kBassDrum = '\xA0';
inline constexpr char kSnareDrum = '\xA1';
inline constexpr char kTomTom = '\xA2';
inline constexpr char kHiHat = '\xA4';

// `voice` is 1 (bass drum) to 5 (hi-hat).
constexpr char drum(int voice) { return static_cast<char>(kBassDrum + voice - 1); }

// Controls and placeholders.
inline constexpr char kBullet = '\x0B';      // the chosen option, a panning knob, an instrument just struck
inline constexpr char kCheck = '\xFB';       // a ticked box
inline constexpr char kSliderCell = '\x0E';  // a low block; in the pattern list, an empty pattern
inline constexpr char kSliderKnob = '\x0F';  // a tall block; in the pattern list, a pattern with events
inline constexpr char kDot = '\xFA';         // at half height: nothing here
inline constexpr char kLowDot = '\xF9';      // on the baseline: a zero, or the stop in "N.1"
inline constexpr char kSquare = '\xFE';      // a key-off in a pattern, a disabled macro column

// Separators.
inline constexpr char kDashedHorizontal = '\x14';
inline constexpr char kDottedVertical = '\xF6';
inline constexpr char kDottedTeeRight = '\xF8';  // kDottedVertical with a branch towards a label on its right
inline constexpr char kNameSeparator = '\xF7';   // between the number and the description in a name
inline constexpr char kOrderSeparator = '\xF0';  // between the columns of the order list

// Shades and blocks.
inline constexpr char kLightShade = '\xB0';
inline constexpr char kMediumShade = '\xB1';
inline constexpr char kDarkShade = '\xB2';
inline constexpr char kFullBlock = '\xDB';
inline constexpr char kLowerHalfBlock = '\xDC';
inline constexpr char kUpperHalfBlock = '\xDF';

// Graphs. A bar is a run of kFullBlock and a tip of 1 to kBarStepsPerCell steps.
inline constexpr int kBarStepsPerCell = 15;
constexpr char rising_bar(int steps) { return static_cast<char>(0x7F + steps); }
constexpr char hanging_bar(int steps) { return static_cast<char>(0x9E - steps); }
inline constexpr char kOverline = hanging_bar(4);  // underlines the row above
inline constexpr char kAxisZero = '\x9E';          // kVertical with a tick at its foot, where the bars start
inline constexpr char kGraphCursorAbove = '\xFD';  // kDoubleHorizontal with a pointer down
inline constexpr char kGraphCursorBelow = '\xFC';  // kDoubleHorizontal with a pointer up

// The analyser. Its bars are built like those of a graph.
inline constexpr char kAnalyserTop = '\xF2';
inline constexpr char kAnalyserBottom = '\xF3';
inline constexpr char kAnalyserEmpty = '\xE0';  // a dotted scale line
constexpr char analyser_bar(int steps) { return static_cast<char>(kAnalyserEmpty + steps); }

// The volume meters: ticks under kDoubleHorizontal. A meter is a run of kMeterFull and a tip of 1 to
// kMeterStepsPerCell steps.
inline constexpr int kMeterStepsPerCell = 3;
inline constexpr char kMeterFull = '\xA8';
inline constexpr char kMeterFullJunction = '\xA9';  // under kDoubleTeeSingleUp
constexpr char meter_bar(int steps) { return static_cast<char>(0xA4 + steps); }

// Single lines. A tee is named for the way its stem points.
inline constexpr char kHorizontal = '\xC4';   // ─
inline constexpr char kVertical = '\xB3';     // │
inline constexpr char kTopLeft = '\xDA';      // ┌
inline constexpr char kTopRight = '\xBF';     // ┐
inline constexpr char kBottomLeft = '\xC0';   // └
inline constexpr char kBottomRight = '\xD9';  // ┘
inline constexpr char kTeeUp = '\xC1';        // ┴
inline constexpr char kTeeDown = '\xC2';      // ┬
inline constexpr char kTeeRight = '\xC3';     // ├
inline constexpr char kCross = '\xC5';        // ┼

// Double lines.
inline constexpr char kDoubleHorizontal = '\xCD';   // ═
inline constexpr char kDoubleVertical = '\xBA';     // ║
inline constexpr char kDoubleTopLeft = '\xC9';      // ╔
inline constexpr char kDoubleTopRight = '\xBB';     // ╗
inline constexpr char kDoubleBottomLeft = '\xC8';   // ╚
inline constexpr char kDoubleBottomRight = '\xBC';  // ╝
inline constexpr char kDoubleTeeUp = '\xCA';        // ╩
inline constexpr char kDoubleTeeDown = '\xCB';      // ╦
inline constexpr char kDoubleTeeLeft = '\xB9';      // ╣
inline constexpr char kDoubleTeeRight = '\xCC';     // ╠
inline constexpr char kDoubleCross = '\xCE';        // ╬

// Where single and double lines meet.
inline constexpr char kDoubleTeeSingleUp = '\xCF';      // ╧
inline constexpr char kDoubleTeeSingleDown = '\xD1';    // ╤
inline constexpr char kDoubleTeeSingleRight = '\xC7';   // ╟
inline constexpr char kSingleTeeDoubleDown = '\xD2';    // ╥
inline constexpr char kCrossDoubleHorizontal = '\xD8';  // ╪
inline constexpr char kCrossDoubleVertical = '\xD7';    // ╫

}  // namespace ui::glyph
