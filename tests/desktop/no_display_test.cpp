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
    for (const char* variable : {"DISPLAY", "WAYLAND_SOCKET", "SDL_VIDEODRIVER"}) unsetenv(variable);
    struct Environment {
        std::string runtime_directory;  // empty for none
        std::string wayland_display;    // empty for none
    };
    // Without a directory, with one that is no absolute path, and with one where no compositor listens; with a
    // compositor's name that needs the directory, and with one that is a path where none listens.
    const Environment environments[] = {
        {"", ""},
        {"relative", ""},
        {runtime_directory.path(), ""},
        {"", "wayland-0"},
        {runtime_directory.path(), "wayland-0"},
        {"", runtime_directory.path() + "/wayland-0"},
    };
    const auto set = [](const char* variable, const std::string& value) {
        value.empty() ? unsetenv(variable) : setenv(variable, value.c_str(), /*replace=*/1);
    };
    for (const Environment& environment : environments) {
        set("XDG_RUNTIME_DIR", environment.runtime_directory);
        set("WAYLAND_DISPLAY", environment.wayland_display);
        EXPECT_EXIT(run_on_desktop(say_whether_there_is_a_display, 0, nullptr), testing::ExitedWithCode(0),
                    testing::MatchesRegex("no display\n"))
            << "XDG_RUNTIME_DIR=" << environment.runtime_directory
            << " WAYLAND_DISPLAY=" << environment.wayland_display;
    }
}

}  // namespace
}  // namespace platform
