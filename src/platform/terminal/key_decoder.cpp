#include "platform/terminal/key_decoder.hpp"

#include <algorithm>
#include <utility>

namespace platform::terminal {
namespace {

constexpr char kEscape = '\033';
constexpr char kDelete = '\177';

// Desktops wait up to 660 ms before the first repeat, and then repeat at least ten times a second.
constexpr Samples kUntilFirstRepeat = samples_in(700);
constexpr Samples kUntilNextRepeat = samples_in(150);

// Cursor keys, function keys and chords with Alt all begin like Esc, but arrive in one piece.
std::size_t escape_sequence_length(std::string_view bytes) {
    if (bytes.size() == 1 || bytes[1] == kEscape) return 1;
    if (bytes[1] != '[' && bytes[1] != 'O') return 2;
    return std::min(bytes.find_first_not_of("0123456789;[", 2), bytes.size() - 1) + 1;
}

}  // namespace

std::vector<HostKey> KeyDecoder::decode(std::string_view bytes, Samples now) {
    while (!bytes.empty()) {
        const std::size_t length = bytes[0] == kEscape ? escape_sequence_length(bytes) : 1;
        switch (length == 1 ? bytes[0] : '\0') {
        case ' ': hold_space(now); break;
        case kEscape: tap(Scan::esc); break;
        case '\r':
        case '\n': tap(Scan::enter); break;
        case '\b':
        case kDelete: tap(Scan::backspace); break;
        }
        bytes.remove_prefix(length);
    }
    if (space_held_until_ && now >= *space_held_until_) release_space();
    return std::exchange(events_, {});
}

void KeyDecoder::hold_space(Samples now) {
    if (!space_held_until_) events_.push_back({.key = Scan::space});
    space_held_until_ = now + (space_held_until_ ? kUntilNextRepeat : kUntilFirstRepeat);
}

void KeyDecoder::release_space() {
    if (space_held_until_) events_.push_back({.key = Scan::space, .pressed = false});
    space_held_until_.reset();
}

// Another key ends the repeats of Space.
void KeyDecoder::tap(Scan key) {
    release_space();
    events_.push_back({.key = key});
    events_.push_back({.key = key, .pressed = false});
}

}  // namespace platform::terminal
