// Works the keyboard of a program on a real back end, for nobody types at the display it has. The typist sits between
// the machine and that back end, and takes a turn whenever the program goes to sleep.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.hpp"

namespace bench {

struct Step {
    std::string keys;             // chords as the script drivers name them, with blanks between
    std::string then_shown;       // the step lasts until this is on the screen,
    int milliseconds = 100;       // and for so long after that
    std::function<void()> typed;  // optional: when the keys are given to the program
    std::function<void()> end;    // optional
};
using Steps = std::vector<Step>;

class Typist final : public platform::Host {
public:
    // Plugs itself in.
    explicit Typist(const Steps& steps);

    // `watcher` is told of every chip write as it is made. Null for none.
    static void watch_writes(void (*watcher)(const platform::ChipWrite&)) { write_watcher_ = watcher; }

private:
    using Samples = platform::Samples;

    // Says whether any keys were posted.
    bool take_turn();

    void sleep_until(Samples time) override;

    Samples now() override { return real_.now(); }
    void yield_processor() override { real_.yield_processor(); }
    void release_processor() override { real_.release_processor(); }
    void acquire_processor() override { real_.acquire_processor(); }
    platform::FreeMemory free_memory() override { return real_.free_memory(); }
    std::uint32_t random_seed() override { return real_.random_seed(); }
    std::string sound_failure() override { return real_.sound_failure(); }
    void chip_written(const platform::ChipWrite& write) override {
        if (write_watcher_) write_watcher_(write);
        real_.chip_written(write);
    }
    std::optional<platform::Size> desktop_size() override { return real_.desktop_size(); }
    bool mouse_present() override { return real_.mouse_present(); }
    void open_window(platform::Size view, std::string_view title) override { real_.open_window(view, title); }
    void close_window() override { real_.close_window(); }
    std::optional<int> terminal_columns() override { return real_.terminal_columns(); }
    void write_output(std::string_view bytes) override { real_.write_output(bytes); }
    void write_error(std::string_view bytes) override { real_.write_error(bytes); }

    static inline void (*write_watcher_)(const platform::ChipWrite&) = nullptr;

    platform::Host& real_;
    std::deque<Step> steps_;
    std::optional<Samples> step_ends_;
};

}  // namespace bench
