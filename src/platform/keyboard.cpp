#include "platform/keyboard.hpp"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "platform/host.hpp"
#include "platform/interrupt.hpp"
#include "platform/key_codes.hpp"
#include "platform/keyboard_controller.hpp"

namespace platform {
namespace {

constexpr KeyCode kEscCode = 0x011B;

// A loop that only watches the held keys never ends its turn, so a turn also ends after this much waiting. Only time
// spent in waits counts: a busy host must not cost a key.
constexpr Samples kLongestTurn = samples_in(150);

// More idle steps than any key loop takes to get from one key to the next.
constexpr int kHurriedStepsPerEvent = 8;

// Events that are delivered at once: a chord with its modifiers, or releases.
using Batch = std::vector<HostKey>;

struct Turn {
    bool over = true;
    bool asked_in_vain = false;
    Samples waited = 0;
    int hurried_steps = 0;
};

struct Typematic {
    Samples delay = samples_in(250);
    Samples period = kSampleRate / 30;
    std::optional<HostKey> key;
    Samples next = 0;
};

std::deque<Batch> backlog;
std::vector<Scan> held_on_host;
Turn turn;
Typematic typematic;

KeyRoute (*interrupt_handler)(KeyEvent) = nullptr;
KeyEvent last_event;
ShiftFlags flags;
std::deque<KeyCode> queue;
bool closing = false;

bool is_lock(Scan key) { return key == Scan::caps_lock || key == Scan::num_lock || key == Scan::scroll_lock; }

void update_flags(const HostKey& event) {
    switch (event.key) {
    case Scan::left_shift: flags.left_shift = event.pressed; break;
    case Scan::right_shift: flags.right_shift = event.pressed; break;
    case Scan::ctrl: flags.ctrl = event.pressed; break;
    case Scan::alt: flags.alt = event.pressed; break;
    case Scan::scroll_lock: flags.scroll_lock ^= event.pressed; break;
    case Scan::num_lock: flags.num_lock ^= event.pressed; break;
    case Scan::caps_lock: flags.caps_lock ^= event.pressed; break;
    default: break;
    }
    if (event.locks) {
        flags.scroll_lock = event.locks->scroll;
        flags.num_lock = event.locks->num;
        flags.caps_lock = event.locks->caps;
    }
}

// Returns the key code that the event is to add to the queue.
std::optional<KeyCode> raise_interrupt(const HostKey& event) {
    const InterruptsOff in_handler;
    last_event = {event.key, event.pressed};
    const KeyRoute route = interrupt_handler ? interrupt_handler(last_event) : KeyRoute::to_queue;
    update_flags(event);
    if (!event.pressed || route == KeyRoute::swallowed) return std::nullopt;
    return key_code(event, flags);
}

void follow_for_repeat(const HostKey& event) {
    if (event.pressed && !is_lock(event.key)) {
        typematic.key = event;
        typematic.key->locks.reset();
        typematic.next = host().now() + typematic.delay;
    } else if (typematic.key && typematic.key->key == event.key) {
        typematic.key.reset();
    }
}

// A modifier that comes after a key belongs to the next key, not to that one.
bool joins(const Batch& batch, const HostKey& event) {
    const HostKey& last = batch.back();
    if (event.pressed != last.pressed) return false;
    return !event.pressed || !is_modifier(event.key) || is_modifier(last.key);
}

}  // namespace

void post_keys(std::span<const HostKey> keys) {
    bool first = true;
    for (const HostKey& event : keys) {
        const bool was_held = std::erase(held_on_host, event.key) != 0;
        if (event.pressed) held_on_host.push_back(event.key);
        if (!event.pressed && !was_held) continue;

        if (std::exchange(first, false) || !joins(backlog.back(), event)) backlog.emplace_back();
        backlog.back().push_back(event);
    }
}

void release_all_keys() {
    Batch releases;
    for (const Scan key : held_on_host) releases.push_back({.key = key, .pressed = false});
    post_keys(releases);
}

void request_close() {
    closing = true;
    turn.asked_in_vain = false;
    turn.hurried_steps = 0;
}

void reset_keyboard() {
    release_all_keys();
    do {
        turn = {};
    } while (keyboard::deliver_input());
    queue.clear();
    closing = false;
    flags = {};
}

bool program_waits_for_key() { return backlog.empty() && turn.asked_in_vain; }

bool keyboard::deliver_input() {
    if (backlog.empty() || !turn.over) return false;
    const Batch batch = std::move(backlog.front());
    backlog.pop_front();
    for (const HostKey& event : batch) {
        if (const auto code = raise_interrupt(event)) queue.push_back(*code);
        follow_for_repeat(event);
    }
    turn = {.over = false};
    return true;
}

bool keyboard::repeat_held_key() {
    const Samples now = host().now();
    if (!typematic.key || now < typematic.next || !backlog.empty()) return false;
    typematic.next = std::max(typematic.next + typematic.period, now + typematic.period / 2);

    // Repeats do not pile up behind a slow command and run on after the release.
    const auto code = raise_interrupt(*typematic.key);
    if (!code || !queue.empty()) return false;
    queue.push_back(*code);
    turn = {.over = false};
    return true;
}

bool keyboard::should_hurry() {
    if (queue.empty() && backlog.empty() && !closing) return false;
    if (turn.hurried_steps == kHurriedStepsPerEvent) return false;
    ++turn.hurried_steps;
    return true;
}

bool keyboard::is_in_use() { return !held_on_host.empty() || !backlog.empty(); }

void keyboard::count_waiting_time(Samples time) {
    turn.waited += time;
    if (turn.waited >= kLongestTurn) turn.over = true;
}

void set_keyboard_interrupt(KeyRoute (*handler)(KeyEvent)) { interrupt_handler = handler; }

KeyEvent last_key_event() { return last_event; }

ShiftFlags shift_flags() { return flags; }

bool key_waiting() {
    if (waiting_key_count() != 0) return true;
    turn.over = true;
    turn.asked_in_vain = true;
    return false;
}

KeyCode read_key() {
    while (!key_waiting()) idle();
    if (closing) return kEscCode;
    const KeyCode code = queue.front();
    queue.pop_front();
    return code;
}

int waiting_key_count() { return closing ? 1 : static_cast<int>(queue.size()); }

void clear_key_queue() {
    queue.clear();
    turn.over = true;
}

void set_typematic(int rate, int delay) {
    // The keyboard's own formula: the rate is a tiny floating-point number of 240ths of a second.
    const int mantissa = 8 + (rate & 7);
    const int exponent = rate >> 3 & 3;
    typematic.period = (mantissa << exponent) * kSampleRate / 240;
    typematic.delay = samples_in(250 * ((delay & 3) + 1));
}

bool close_requested() { return closing; }

void acknowledge_close_request() {
    // What was typed before must not answer the question that follows.
    if (std::exchange(closing, false)) queue.clear();
}

}  // namespace platform
