/*
 * Each interrupt adds the current divisor to the count of every active slot and calls those whose
 * count has passed their period, while installing and removing handlers set that divisor and hook
 * or unhook the interrupt.
 */
#include "engine/timer_service.hpp"

#include <algorithm>
#include <array>

#include "platform/machine.hpp"

namespace engine {
namespace {

struct HandlerSlot {
    TimerHandler procedure = nullptr;
    int period = 0;
    int count = 0;

    bool active() const { return procedure != nullptr; }
};

std::array<HandlerSlot, 8> timer_slots;
int timer_divisor = 0;

bool timer_installed() {
    return std::any_of(timer_slots.begin(), timer_slots.end(), [](auto& slot) { return slot.active(); });
}

// Programming the timer restarts its period, so it is left alone when the rate stays.
void timer_set_rate(int divisor) {
    if (divisor == timer_divisor) return;
    timer_divisor = divisor;
    platform::set_timer_divisor(divisor);
}

int shortest_period() {
    int shortest = platform::kSlowestTimerDivisor;
    for (const HandlerSlot& slot : timer_slots) {
        if (slot.active()) shortest = std::min(shortest, slot.period);
    }
    return shortest;
}

void timer_irq_handler() {
    for (HandlerSlot& slot : timer_slots) {
        if (!slot.active()) continue;
        slot.count += timer_divisor;
        // With a divisor of 100, a period of 250 sees the counts 100, 200 and 300: the call comes
        // on the third interrupt and 50 stays for the next round.
        if (slot.count > slot.period) {
            // Subtracted before the call, because the procedure may remove itself and so clear the
            // slot.
            slot.count -= slot.period;
            slot.procedure();
        }
    }
}

}  // namespace

bool timer_install_handler(TimerHandler procedure, int period) {
    const auto free = std::find_if(timer_slots.begin(), timer_slots.end(), [](auto& slot) { return !slot.active(); });
    if (free == timer_slots.end()) return false;

    // Tested before the slot is filled, so only a first handler hooks the interrupt.
    if (!timer_installed()) platform::set_timer_interrupt(timer_irq_handler);
    *free = {.procedure = procedure, .period = period};
    timer_set_rate(shortest_period());
    return true;
}

bool timer_remove_handler(TimerHandler procedure) {
    // Searched from the back, so of two slots with the same procedure the later one goes.
    const auto found = std::find_if(timer_slots.rbegin(), timer_slots.rend(),
                                    [&](auto& slot) { return slot.active() && slot.procedure == procedure; });
    if (found == timer_slots.rend()) return false;

    *found = {};
    if (!timer_installed()) {
        timer_set_rate(platform::kSlowestTimerDivisor);
        platform::set_timer_interrupt(nullptr);
    }
    return true;
}

}  // namespace engine
