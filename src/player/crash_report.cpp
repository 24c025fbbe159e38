#include "player/crash_report.hpp"

#include <cinttypes>
#include <cstdio>

#include "base/version.hpp"
#include "platform/console.hpp"
#include "platform/display.hpp"
#include "ui/console_text.hpp"

namespace player {

void player_exit_proc(const platform::Crash& crash) {
    platform::close_display();
    platform::console_write_line();  // the status line stays, for it tells where the song was
    ui::show_crash_headline();

    char report[256];
    std::snprintf(report, sizeof report, "PROGRAM VERSION: %s\nERROR #%d at %08" PRIXPTR "\nDEBUG INFO -> %s\n\n",
                  base::kVersion, crash.code, crash.address, screen_step);
    platform::console_write(report);
}

}  // namespace player
