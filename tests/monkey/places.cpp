/*
 * Holds the monkey's knowledge as two constant tables: kinds of keys, and places with their
 * weight, way in, longest stay and favoured keys. Both are written in one small notation, which
 * the monkey takes apart as it plays: spaces part the words, '+' the keys of a chord, '|' the
 * alternatives, and '*' comes before the highest repeat count. Kinds may name other kinds, as
 * "typing" names "character" and that names "letter", and they are looked up again at each step.
 * No kind may lead back to itself, or resolving it might not end.
 */
#include "monkey/places.hpp"

#include <utility>

namespace monkey {
namespace {

// clang-format off
constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
    {"digit", "0 1 2 3 4 5 6 7 8 9"},
    {"hex", "0 0 1 2 3 4 5 6 7 8 9 A B C D E F F"},
    {"letter", "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z"},
    {"piano", "Z S X D C V G B H N J M Q 2 W 3 E R 5 T 6 Y 7 U I 9 O 0 P Comma L Period Semicolon Slash"},
    {"move", "Up Up Down Down Down Left Left Right Right Right PgUp PgDn Home End"},
    {"sign", "Minus Equals NumPlus NumMinus"},
    {"bracket", "LBracket RBracket"},
    {"character", "letter letter digit Space Grave Backslash Quote Period Slash Minus bracket Shift+digit Shift+Grave"},
    {"typing", "character character character character*9 move Ctrl+move Ins Del Backspace Ctrl+Backspace Ctrl+T|K|Y"},
    {"transport", "F5 F5 F6 F7 F8 F9 Shift+F5|F6|F8|F9 Alt+F5|F6|F8|F9 Ctrl+F8|F9 Ctrl+Enter Ctrl+Left|Right|Up|Down"},
    {"switch", "Alt+digit Shift+Alt+digit Alt+S|R NumStar Shift+Alt+Up|Down Alt+sign"},
    {"clipboard", "Ctrl+C Ctrl+C Shift+Ctrl+C Alt+C Ctrl+V Ctrl+V Shift+Ctrl+V Alt+V Alt+P Shift+Alt+V|P"},
    {"browsing", "move move move piano piano Shift+move Ctrl+move Tab Shift+Ctrl+bracket Ctrl+bracket"},
    {"save", "F2 Shift+F2 Ctrl+F2 Alt+F2"},
    {"question", "F4 Ctrl+O Alt+L Alt+0"},
    {"taking", "Enter Enter Shift+Enter Ctrl+Enter Y"},
    {"macro", "move move move*9 hex hex hex*3 sign sign*20 Tab Tab Enter Shift+Tab Ctrl+move Ctrl+End*20 Shift+move "
              "Shift+Ctrl+move Ins Del Backspace clipboard"},
    {"any", "letter letter letter digit move move sign bracket F1|F2|F3|F4|F5|F6|F7|F8|F9|F10|F11|F12 "
            "F1|F2|F3|F4|F5|F6|F7|F8|F9|F10|F11|F12 Esc Enter Tab Space Backspace Ins Del "
            "Grave|Backslash|Semicolon|Quote|Comma|Period|Slash CapsLock|NumLock|ScrollLock "
            "Num0|Num1|Num2|Num3|Num4|Num5|Num6|Num7|Num8|Num9|NumStar|NumSlash|NumDot|NumEnter"},
    {"modifiers", "Shift Shift RShift Ctrl Ctrl Alt Alt Shift+Ctrl Shift+Alt Ctrl+Alt Shift+Ctrl+Alt Ctrl+Tab"},
};

// The weights add up to 121, so a place of weight 10 has 10 chances in 121, and changing one
// weight shifts the share of all the others. An empty way in presses nothing. "Ctrl+I|E|Q F3 Home
// Down*18" presses Ctrl with one of three letters, then F3, Home, and Down up to 18 times. Where a
// list runs over several string pieces, each piece but the last must end in a space, or two words
// would fuse: "sign" and "bracket" would become "signbracket", which is no kind. A stay must be at
// least 1, and the keys must not be empty.
constexpr Place kPlaces[] = {
    // The pattern editor: entry, blocks, the trace, the recorder
    {10, "", 120, "move move Right*9 Tab Shift+Tab piano piano RShift+piano Shift+piano hex hex letter Shift+digit sign "
                  "bracket Space Shift+Space Shift+Enter Ctrl+move Ctrl+K Ctrl+Z Backspace Ins Del Shift+Ins|Del "
                  "F11|F12 Shift+F12 Alt+M Ctrl+digit clipboard transport"},
    {8, "Shift+move", 60, "Shift+move Shift+move Shift+move*9 move Alt+Q|B clipboard clipboard Ctrl+X|D|N|B|Z "
                          "Ctrl+PgUp|PgDn Shift+Enter sign Enter"},
    {3, "Alt+C move*12 Enter", 20, "move*4 clipboard Enter"},
    {5, "F5|F8|F9", 40, "transport transport switch move Tab Shift+Tab sign Ctrl+move Space Enter Shift+Esc bracket"},
    {4, "Ctrl+Space Ctrl+Right*4 F5|F8|F9|Z", 60, "piano piano piano RShift+piano Backspace Ctrl+Backspace Ctrl+K Alt+Q "
                                                  "Space Alt+Space Shift+Up|Down Shift+F12 move transport switch"},
    {4, "Enter", 60, "move move hex hex hex Tab Shift+Tab sign Ins Del Backspace Ctrl+Space clipboard transport"},
    {4, "Ctrl+P", 50, "move move Space Space Ctrl+Space Shift+Ctrl+Space clipboard Ctrl+N|W Shift+Ctrl+N|W "
                      "Shift+Ins|Del Enter typing Shift+F3"},

    // Instruments
    {6, "Ctrl+I", 70, "move move move piano Space Enter typing Shift+M|B|S|T|C|H|O Shift+O clipboard clipboard Ctrl+W "
                      "Shift+Ctrl+W transport sign Shift+F3"},
    {6, "Ctrl+E", 100, "move move move PgUp*20 Tab Shift+Tab sign Space Enter Shift+Enter Ctrl+bracket Ctrl+Space "
                       "Shift+M|B|S|T|C|H|O Alt+letter Alt+letter piano Alt+digit Shift+Alt+digit Shift+Ctrl+bracket"},
    {10, "Ctrl+Q", 150, "macro macro macro macro macro macro macro macro Backslash L|C|R|G Shift+3 Ctrl+N|E|Z "
                        "Ctrl+Alt+C|M|N|E|Z Shift+Backspace Ctrl+Backspace Alt+S|R Ctrl+Enter Shift+Ctrl+Enter "
                        "Shift+Enter Ctrl+bracket"},
    {3, "Ctrl+Q|G Space", 50, "piano piano macro Alt+digit Shift+Alt+digit Ctrl+Space Ctrl+bracket Shift+Ctrl+bracket"},
    {5, "Ctrl+G", 100, "macro macro macro macro macro macro macro digit A|C|G Shift+3 Ctrl+bracket"},

    // Browsers and files
    {3, "Ctrl+M", 40, "browsing browsing browsing browsing browsing browsing taking"},
    {3, "Ctrl+G|Q Ctrl+Right*2 Ctrl+M", 40, "browsing browsing browsing browsing modifiers+Space taking"},
    {4, "F3 Home Down*30 taking", 10, "move taking Backspace Shift+Backspace Backslash letter"},
    {1, "F3 End End Up*2 Enter", 5, "move Enter"},
    {1, "Ctrl+P Space Down*3 F3 End Up*3 taking", 5, "move taking"},
    {6, "Ctrl+I|E|Q F3 Home Down*18", 12, "move piano piano taking taking letter Backspace"},
    {6, "Ctrl+I|I|E|Q|G F3 Home Down*4 taking", 40, "browsing browsing browsing browsing modifiers+Space taking"},
    {2, "save", 15, "typing typing Enter Enter Tab O|R|C"},
    {2, "Ctrl+I|E|Q|G|P save", 15, "typing typing Enter Enter Tab O|R|C"},

    // Tools and song windows
    {3, "Shift+move*3 Ctrl+T", 6, "move Tab digit A|B|C|D|E|F|G|H Enter"},
    {2, "Shift+move*2 Ctrl+R", 20, "move move move Tab Shift+Tab piano Enter"},
    {2, "Ctrl+X", 20, "move move Ctrl+PgUp|PgDn Shift+Ctrl+PgUp|PgDn Tab Enter"},
    {4, "Shift+move*2 Ctrl+H", 50, "move move hex hex letter Shift+digit Minus Tab Tab Shift+Tab Del Backspace Space "
                                   "Ctrl+K|N|W|Backspace Shift+Ctrl+Backspace Enter Y"},
    {6, "Ctrl+F", 80, "move move move Tab Enter Shift+Tab Space Space sign sign*20 digit digit Backspace*3 Alt+letter "
                      "Alt+H|F|T|D|X|K typing Ctrl+Enter"},
    {2, "Ctrl+B", 120, "typing typing typing typing Enter Tab Ctrl+Space Shift+Ctrl+Backspace"},
    {3, "F5|F7 Ctrl+D", 30, "Tab move Space Ctrl+Space Backspace sign Ctrl+move Ctrl+Enter switch"},
    {1, "F4 O|P|N|R|M|V|A", 3, "move Y"},
    {1, "question", 5, "move letter digit Enter Y"},
    {1, "Right*9 F1", 10, "move"},
};
// clang-format on

}  // namespace

// The span looks at a constant table that lives as long as the program, so references to its
// places stay valid. pick_place() starts from the first entry, so the table must not be empty.
std::span<const Place> places() { return kPlaces; }

// The whole word must match, case included: "move" is found, but "Ctrl+move" and "move*9" are not.
// For those, chord_for() first cuts off the count and splits the chord, then asks again about
// "move" alone. The views returned point at string literals and never expire.
std::string_view keys_of_kind(std::string_view word) {
    for (const auto& [kind, keys] : kKinds) {
        // The first match wins, so a second entry of the same name would never be reached. A kind
        // must not share its name with a key, since that key would then be replaced by one from
        // the list.
        if (kind == word) return keys;
    }
    // Callers take an empty answer to mean that the word is a key's own name. A misspelt kind
    // therefore goes on to the hands as if it were a key, and a kind with an empty list would be
    // treated the same way.
    return {};
}

}  // namespace monkey
