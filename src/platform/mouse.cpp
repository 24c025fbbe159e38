/*
 * Turns mouse movements into a pointer position, kept with its fractions on each axis and cut to
 * whole pixels when read. Both axes start with a limit of 0, which holds the pointer at (0, 0)
 * until reset_mouse() gives them a range.
 */
#include "platform/mouse.hpp"

#include <algorithm>
#include <cmath>

#include "platform/host.hpp"

namespace platform {
namespace {

constexpr double kNormalSpeed = 50;
constexpr int kHighestSpeed = 100;

struct Axis {
    double position = 0;  // keeps the fractions, or a slow mouse would never move
    double limit = 0;
    double speed = 0;

    void place(double at) { position = std::clamp(at, 0.0, limit); }
    void move(int distance) { place(position + distance * speed); }
};

Axis horizontal;
Axis vertical;
int double_speed_threshold = 0;
Samples last_movement = 0;

Axis make_axis(int limit, int sensitivity) {
    // A sensitivity of 25 gives a speed of 0.5, so two moves of one pixel advance the pointer by
    // one.
    return {.limit = std::max(limit, 0) * 1.0, .speed = std::clamp(sensitivity, 0, kHighestSpeed) / kNormalSpeed};
}

}  // namespace

bool mouse_present() { return host().mouse_present(); }

void reset_mouse(Point limit, MouseSensitivity sensitivity) {
    horizontal = make_axis(limit.x, sensitivity.horizontal);
    vertical = make_axis(limit.y, sensitivity.vertical);
    double_speed_threshold = sensitivity.double_speed_threshold;
}

Point mouse_position() { return {static_cast<int>(horizontal.position), static_cast<int>(vertical.position)}; }

void set_mouse_position(Point position) {
    horizontal.place(position.x);
    vertical.place(position.y);
}

void move_mouse(Point distance) {
    const Samples now = host().now();
    const double seconds = static_cast<double>(now - last_movement) / kSampleRate;
    last_movement = now;

    // Multiplying by the time avoids a division by zero when two movements share a sample. With a
    // threshold of 64, a move of (3, 4) in 0.05 seconds is 5 pixels against 3.2, and counts
    // double.
    const bool fast =
        double_speed_threshold > 0 && std::hypot(distance.x, distance.y) > double_speed_threshold * seconds;
    const int factor = fast ? 2 : 1;
    horizontal.move(factor * distance.x);
    vertical.move(factor * distance.y);
}

}  // namespace platform
