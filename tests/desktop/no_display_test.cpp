#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>

#include "drive/temp_directory.hpp"
#include "platform/console.hpp"
#include "platform/display.hpp"
#include "platform/sdl/desktop.hpp"

namespace platform {
namespace {

int say_whether_there_is_a_display(std::span<const std::string>) {
    report_problem(display_present() ? "a display" : "no display");
    _exit(0);  // before a leak checker could add its own lines
}

// Where there is no display, only the program's own line is seen: no window library says that it found none.
TEST(NoDisplay, IsReportedInOneLine) {
    const drive::TempDirectory runtime_directory;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "SDL_VIDEODRIVER"}) unsetenv(variable);
    // Without a directory, with one that is no absolute path, and with one where no compositor listens.
    for (const std::string& runtime : {std::string(), std::string("relative"), runtime_directory.path()}) {
        if (runtime.empty()) {
            unsetenv("XDG_RUNTIME_DIR");
        } else {
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), /*replace=*/1);
        }
        EXPECT_EXIT(run_on_desktop(say_whether_there_is_a_display, 0, nullptr), testing::ExitedWithCode(0),
                    testing::MatchesRegex("no display\n"))
            << "XDG_RUNTIME_DIR=" << runtime;
    }
}

}  // namespace
}  // namespace platform
