/*
 * Takes the player from its arguments to its exit code: it checks the machine, starts the engine,
 * opens a screen and plays the playlists file by file. A machine that falls short ends the program
 * before the engine or screen is started. A file that fails only lowers the final result, and the
 * run goes on with the next. Each file's name and state go to the text output and to the picture
 * functions, which draw nothing outside their mode.
 */
#include "player/player.hpp"

#include "base/scope.hpp"
#include "base/settings.hpp"
#include "engine/chip_registers.hpp"
#include "engine/clock.hpp"
#include "engine/current_song.hpp"
#include "engine/options.hpp"
#include "platform/chip_ports.hpp"
#include "platform/console.hpp"
#include "platform/display.hpp"
#include "platform/keyboard.hpp"
#include "platform/machine.hpp"
#include "platform/program.hpp"
#include "player/command_line.hpp"
#include "player/crash_report.hpp"
#include "player/loader.hpp"
#include "player/picture_screen.hpp"
#include "player/play_loop.hpp"
#include "player/status.hpp"
#include "player/text_screen.hpp"

namespace player {
namespace {

// These become the process's exit codes, so they must stay different from kSomeFileNotPlayed.
enum class ExitCode { memory = 1, video = 2 };

constexpr int kLeastConventionalKb = 120;
constexpr int kLeastExtendedKb = 8192;
constexpr int kTracksOfEmptySong = 9;
constexpr int kRetracesBeforeLoading = 10;

// Must not return: check_machine has no other way to stop, and would carry on as if the check had
// passed.
[[noreturn]] void halt(ExitCode code, std::string_view message) {
    platform::console_write_line(message);
    platform::exit_program(static_cast<int>(code));
}

void check_machine(const CommandLine& command_line) {
    const platform::FreeMemory memory = platform::free_memory();
    if (memory.conventional_kb < kLeastConventionalKb) {
        if (command_line.gfx_option_given) print_banner();
        halt(ExitCode::memory, "ERROR(1) - Insufficient DOS memory!");
    }
    if (memory.extended_kb < kLeastExtendedKb) halt(ExitCode::memory, "ERROR(1) - Insufficient extended memory!");

    // The text mode is the terminal, which needs no display.
    if (command_line.gfx_option_given && !platform::display_present()) {
        halt(ExitCode::video, "ERROR(2) - Insufficient video equipment!");
    }
}

// The timer comes last, when the options, the chip writer and the song data are in place.
void start_engine(const CommandLine& command_line) {
    engine::options = engine::kPlayerOptions;
    base::config.nm_tracks = kTracksOfEmptySong;
    if (command_line.latency) engine::opl3out = engine::opl_write_slow;
    engine::init_songdata();
    engine::init_timer_proc();
}

void open_screen(const CommandLine& command_line) {
    if (command_line.gfx_option_given) {
        toggle_picture_mode();
    } else {
        clear_text_screen();
        print_banner();
        print_key_help();
    }
    // Missing sound is reported but does not end the run. The report comes after the screen is set
    // up, so that clearing the text screen cannot wipe it.
    if (const std::string reason = platform::sound_failure(); !reason.empty()) platform::report_problem(reason);
}

// What became of one file.
struct Played {
    bool loaded = true;
    Then then = Then::next_file;
};

Played play_file(const std::string& module_path, Repeat repeat) {
    // Comes first because the loading panels already show the play time.
    engine::reset_song_clock();
    print_loading(module_path);
    draw_loading_panels(module_path);
    platform::WaitRetrace(kRetracesBeforeLoading);

    const formats::LoadResult result = load_module(module_path);
    if (!result.ok()) {
        print_invalid_module(module_path);
        return {.loaded = false};
    }

    print_playing(format_name(result.format), module_path);
    draw_file_name(module_path);
    // Has to follow the load, since it measures the current song, and precede play_song, whose
    // status texts and wrap test read play_length.
    play_length = measure_play_length();
    // A song without a playable order entry is passed over, yet still counts as loaded.
    const Then then = play_length.play_orders == 0 ? Then::next_file : play_song(repeat);
    print_stopped(format_name(result.format), module_path);
    return {.then = then};
}

// Whether every name matched and every file that was loaded could be played. What the listener chose not to hear, by
// Esc or by closing the window, counts as played; once the window is closed, no name is looked for any more.
bool play_all(const Playlist& playlist, Repeat repeat) {
    bool all_played = true;
    for (const std::string& argument : playlist) {
        if (platform::close_requested()) return all_played;
        const std::vector<std::string> matches = find_matches(argument);
        if (matches.empty()) {
            print_no_such_file(argument);
            all_played = false;
        }
        for (const std::string& module_path : matches) {
            // Asked again for each file, because one wildcard can match many and the window may be
            // closed during any of them.
            if (platform::close_requested()) return all_played;
            const Played played = play_file(module_path, repeat);
            all_played = all_played && played.loaded;
            // Leaves this playlist only; run goes on with the next one.
            if (played.then == Then::leave_playlist) return all_played;
        }
    }
    return all_played;
}

}  // namespace

int run(std::span<const std::string> arguments) {
    const CommandLine command_line = read_command_line(arguments);
    // Comes before the test for no arguments, so a machine with too little memory gets the error
    // and not the syntax text.
    check_machine(command_line);
    if (arguments.empty()) {
        print_syntax();
        return 0;
    }

    platform::set_crash_handler(player_exit_proc);
    start_engine(command_line);
    // Runs when this function returns, after the shutdown steps below.
    const base::ScopeExit header_released(release_header);
    open_screen(command_line);
    bool all_played = true;
    for (const Playlist& playlist : command_line.playlists) {
        // Kept in a variable of its own: with the call placed behind all_played &&, one failure
        // would keep every later playlist from being played.
        const bool played = play_all(playlist, command_line.jukebox_mode ? Repeat::never : Repeat::until_key);
        all_played = all_played && played;
    }

    // The timer stops before the picture fades out, and the crash handler stays until the window
    // is closed.
    engine::done_timer_proc();
    if (picture_mode) toggle_picture_mode();
    platform::set_crash_handler(nullptr);
    return all_played ? 0 : kSomeFileNotPlayed;
}

}  // namespace player
