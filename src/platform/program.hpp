// How a program is run, and the ways in which it ends before its entry function returns.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// An entry function: it takes the arguments without the program's name and returns the exit code.
using Program = int (*)(std::span<const std::string> arguments);

// Ends the program in good order, from any depth of the main program: the stack is unwound. What it throws is no
// std::exception.
[[noreturn]] void exit_program(int code);

inline constexpr int kUncaughtExceptionCode = 70;
inline constexpr int kFirstSignalCode = 128;

struct Crash {
    int code = 0;                // kUncaughtExceptionCode, or kFirstSignalCode plus the signal's number
    std::uintptr_t address = 0;  // of the instruction that failed; 0 if unknown
};

// The handler is called once, after a fatal signal or an uncaught exception, with the sound stopped, the terminal put
// back and the interrupts off; the program then ends with the crash's code. It may write to the console and to the
// chip and close the display. Null for none.
void set_crash_handler(void (*handler)(const Crash&));

}  // namespace platform
