/*
 * Checks memory, display, mouse and sound chip one by one, each in a function the start-up calls.
 * Failures that rule out running go through one function that prints a message and exits with a
 * code for the cause; a missing mouse merely gives a warning. The chip search leaves its result in
 * the shared settings, where the engine finds the port.
 */
#include "shell/machine_checks.hpp"

#include <string>

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "engine/chip_registers.hpp"
#include "platform/chip_ports.hpp"
#include "platform/console.hpp"
#include "platform/mouse.hpp"
#include "platform/program.hpp"
#include "ui/display.hpp"
#include "ui/geometry.hpp"

namespace shell {
namespace {

using base::config;
using platform::console_write;
using platform::console_write_line;

// These become the exit status of the process. The "ERROR(1)" and "ERROR(2)" in the messages carry
// the same numbers by hand, so change them together.
enum class ExitCode { memory = 1, video = 2, sound_chip = 3 };

constexpr int kLeastConventionalKb = 120;
constexpr int kLeastExtendedKb = 16384;
// Tried in this order, and the first port that answers wins.
constexpr int kCandidatePorts[] = {0x388, 0x210, 0x220, 0x230, 0x240, 0x250, 0x260};

// Never returns, so callers need no way out after it, and anything they want to say must be said
// before.
[[noreturn]] void halt_program(ExitCode code, std::string_view message) {
    console_write_line(message);
    platform::exit_program(static_cast<int>(code));
}

// Hexadecimal with at least two digits: 0x388 gives "388h" and 8 gives "08h".
std::string port_text(int port) { return base::PadStrLeft(base::Num2Str(port, 16), 2, '0') + 'h'; }

bool autodetect_chip() {
    for (const int port : kCandidatePorts) {
        // Each attempt is written over the last.
        if (port != kCandidatePorts[0]) console_write("\r");
        // The candidates all have three digits, so each text is as long as the last and covers it
        // fully.
        console_write("Autodetecting OPL3 interface at " + port_text(port) + " ... ");
        // Must be set before the test, since detect_OPL3 takes no argument. On success the port
        // simply stays; on failure the last candidate stays, and the caller ends the program.
        config.adlib_port = port;
        if (engine::detect_OPL3()) return true;
    }
    return false;
}

void explain_silence() {
    if (const std::string reason = platform::sound_failure(); !reason.empty()) platform::report_problem(reason);
}

}  // namespace

void debug_line(std::string_view text) {
    if (debug_mode) console_write_line(text);
}

platform::FreeMemory check_memory() {
    debug_line("--- detecting available memory");
    const platform::FreeMemory memory = platform::free_memory();
    if (memory.conventional_kb < kLeastConventionalKb)
        halt_program(ExitCode::memory, "ERROR(1) - Insufficient conventional memory!");

    debug_line("--- detecting total available memory");
    debug_line("--- ## " + base::Num2Str(memory.extended_kb) + "k extended memory found");
    if (memory.extended_kb < kLeastExtendedKb)
        halt_program(ExitCode::memory, "ERROR(1) - Insufficient extended memory!");
    debug_line("--- allocating memory for patterns");
    return memory;
}

void check_display() {
    if (!platform::display_present()) halt_for_video();
}

void halt_for_video() { halt_program(ExitCode::video, "ERROR(2) - Insufficient video equipment!"); }

void detect_mouse() {
    debug_line("--- detecting mouse");
    // With the mouse switched off in the settings, `mouse_present` is not touched and no warning
    // appears.
    if (config.mouse_disabled) return;
    ui::mouse_present = platform::mouse_present();
    if (!ui::mouse_present && ui::is_mouse_screen_mode()) console_write_line("WARNING: Mouse driver not installed!");
}

void find_sound_chip() {
    debug_line("--- processing opl3 detection");
    // A port from the configuration skips the search. Nothing here tests whether a chip answers
    // there, so the program goes on, with a reason printed if the platform gives one for the
    // silence.
    if (config.adlib_port != 0) {
        console_write_line("OPL3 interface base address forced to " + port_text(config.adlib_port));
        explain_silence();
    } else if (autodetect_chip()) {
        console_write_line("ok");
    } else {
        console_write_line("not responding!");
        // Has to precede the halt, which does not come back.
        explain_silence();
        halt_program(ExitCode::sound_chip,
                     "\nForce base address in configuration file (section TROUBLESHOOTiNG)\n"
                     "or directly from command-line using \"/cfg:adlib_port=XXXX\" option;\n"
                     "XXXX range is 1-FFFFh");
    }
}

}  // namespace shell
