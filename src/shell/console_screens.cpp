/*
 * Writes the tracker's first and last words straight to the console, outside its window. The crash
 * report depends on order: the step names are saved, the display is closed, the text is written,
 * and the player is reset at the end.
 */
#include "shell/console_screens.hpp"

#include <cinttypes>
#include <cstdio>

#include "base/strings.hpp"
#include "base/trace.hpp"
#include "base/version.hpp"
#include "engine/playback.hpp"
#include "platform/console.hpp"
#include "platform/display.hpp"
#include "ui/console_text.hpp"
#include "ui/glyphs.hpp"
#include "ui/screen.hpp"

namespace shell {

using platform::console_write;
using platform::console_write_line;
using namespace ui::glyph;

void show_program_banner() {
    console_write_line();
    console_write_line("ZENDREL");
    console_write_line(base::repeat(' ', 12) + base::kVersion + ' ' + base::kBuildDate + ' ' + base::kBuildTime);
    console_write_line();
}

void show_closing_screen() {
    constexpr ui::Attr kCyan = 0x03, kBrightCyan = 0x0B, kGrey = 0x07;
    const std::string text = std::string(" ~ZENDREL~ ") + base::kVersion + "  `Keep the operators humming.` ";
    // Measured on the text as shown, not by its bytes, because the ~ and ` marks take no cell.
    // Otherwise the corners would not meet the sides.
    const std::string line = base::repeat(kHorizontal, ui::C3StrLen(text));
    console_write_line();
    for (const std::string& row :
         {kTopLeft + line + kTopRight, kVertical + text + kVertical, kBottomLeft + line + kBottomRight}) {
        ui::console_show_line(row, kCyan, kBrightCyan, kGrey);
    }
}

void error_exit_proc(const platform::Crash& crash) {
    // Taken first, for what follows records steps of its own.
    const char* const previous_step = base::trace_step_prev;
    const char* const last_step = base::trace_step;
    // Comes before any printing, so that the report goes to a console no longer behind the
    // display.
    platform::close_display();

    ui::show_crash_headline();

    char report[512];
    // The buffer is fixed, and snprintf cuts a longer report at 511 characters and still ends it
    // properly.
    std::snprintf(report, sizeof report,
                  "\nPROGRAM VERSION: %s from %s, %s\nERROR_ID #%d at %08" PRIXPTR "\nSTEP #1 -> %s\nSTEP #2 -> %s\n\n",
                  base::kVersion, base::kBuildDate, base::kBuildTime, crash.code, crash.address, previous_step,
                  last_step);
    console_write(report);
    // Left until the report is out, so that trouble in here cannot cost the user the report.
    engine::reset_player();
}

}  // namespace shell
