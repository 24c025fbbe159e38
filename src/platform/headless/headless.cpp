/*
 * Moves the machine's clock only inside sleep_until(), which asks the user how far to go, computes
 * the sound block by block and passes each block to the listeners. Console output goes to the same
 * user, and the answers about the hardware come from the equipment. Both are set by set_up() and
 * shared across this file, as is the list in which listeners enter and remove themselves.
 */
#include "platform/headless/headless.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/headless/listener.hpp"

namespace platform::headless {
namespace {

constexpr std::uint32_t kSeed = 1;

Equipment fitted;
User* seated = nullptr;
// Not owned. The loops over it call hear() and see(), so neither may create or destroy a listener.
std::vector<Listener*> listeners;

class Headless final : public Host {
    Samples now() override { return machine_time(); }

    void sleep_until(Samples time) override {
        // The user may shorten the wait, and this then returns before the time that the caller
        // asked for.
        if (seated) time = seated->attend(time);
        if (fitted.mute) return run_machine_mute(time - machine_time());
        while (machine_time() < time) {
            // A wait of 2,500 samples runs as blocks of 1,024, 1,024 and 452. The buffer is used
            // again for each, so a listener must copy what it wants to keep.
            const auto frames = std::span(buffer_).first(std::min<Samples>(buffer_.size(), time - machine_time()));
            run_machine(frames);
            for (Listener* listener : listeners) listener->hear(frames);
        }
    }

    FreeMemory free_memory() override { return fitted.memory; }
    std::uint32_t random_seed() override { return kSeed; }

    std::string sound_failure() override { return fitted.chip ? "" : "There is no audio device."; }

    void chip_written(const ChipWrite& write) override {
        for (Listener* listener : listeners) listener->see(write);
    }

    std::optional<Size> desktop_size() override {
        return fitted.display ? std::optional(fitted.desktop) : std::nullopt;
    }
    bool mouse_present() override { return fitted.mouse; }

    std::optional<int> terminal_columns() override {
        return fitted.terminal ? std::optional(fitted.terminal_columns) : std::nullopt;
    }

    void write_output(std::string_view bytes) override {
        if (seated) seated->read_output(bytes);
    }

    void write_error(std::string_view bytes) override {
        if (seated) seated->read_error(bytes);
    }

    std::array<chip::Frame, 1024> buffer_;
};

}  // namespace

Listener::Listener() { listeners.push_back(this); }

Listener::~Listener() { std::erase(listeners, this); }

Host& back_end() {
    static Headless headless;
    return headless;
}

void set_up(const Equipment& equipment, User* user) {
    fitted = equipment;
    // Only the pointer is kept: the user must live until another call replaces it.
    seated = user;
}

}  // namespace platform::headless
