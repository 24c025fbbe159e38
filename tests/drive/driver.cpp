/*
 * Plays a script from standard input to a program, line by line, and passes its console on to
 * standard output. Before each line it prints the console lines that are complete, and after the
 * last one whatever is left. Exceptions from a line or from writing the recordings become a
 * message with the line number and the code kScriptError.
 */
#include "drive/driver.hpp"

#include <cstdio>
#include <iostream>

#include "drive/run.hpp"

namespace drive {
namespace {

// Passes the console on a line at a time, once the program has moved on from it.
class Echo {
public:
    // Without a newline rfind gives npos, and npos + 1 is 0, so nothing is printed yet; "ab\ncd"
    // passes on "ab" alone.
    void finished_lines(const std::string& console) { rest(console.substr(0, console.rfind('\n') + 1)); }

    void rest(const std::string& console) {
        std::size_t start = 0;
        for (int line = 0; start < console.size(); ++line) {
            const std::size_t end = std::min(console.find('\n', start), console.size());
            if (line == printed_) {
                std::cout << console.substr(start, end - start) << '\n';
                ++printed_;
            }
            start = end + 1;
        }
    }

private:
    int printed_ = 0;
};

}  // namespace

int run_script_on(platform::Program program, int argc, char** argv) {
    Run run{program, {argv + 1, argv + argc}};
    Echo echo;
    int line_number = 0;
    int code = 0;
    try {
        for (std::string line; !run.ended() && std::getline(std::cin, line);) {
            echo.finished_lines(run.console());
            ++line_number;
            run(line);
            // Keeps memory from growing with the script; recordings have recorders of their own
            // and lose nothing.
            run.forget_sound();
        }
        run.finish_recordings();
        code = run.exit_code().value_or(0);
    } catch (const std::exception& error) {
        std::cerr << "line " << line_number << ": " << error.what() << '\n';
        code = kScriptError;
    }
    echo.rest(run.console());
    std::cerr << run.errors();
    return code;
}

}  // namespace drive
