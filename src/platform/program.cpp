/*
 * Ends the program by an exception that unwinds the stack, or hands a crash to the handler set for
 * it.
 */
#include "platform/program.hpp"

#include <utility>

#include "platform/host.hpp"
#include "platform/interrupt.hpp"

namespace platform {
namespace {

void (*crash_handler)(const Crash&) = nullptr;

}  // namespace

void exit_program(int code) { throw ProgramExit{code}; }

void set_crash_handler(void (*handler)(const Crash&)) { crash_handler = handler; }

bool report_crash(const Crash& crash) {
    // Taken out before the call, so a crash inside the handler finds none and gets false.
    const auto handler = std::exchange(crash_handler, nullptr);
    if (!handler) return false;
    const InterruptsOff for_good;
    handler(crash);
    return true;
}

}  // namespace platform
