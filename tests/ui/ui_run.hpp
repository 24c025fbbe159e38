// Runs a piece of interface code on a started screen and keyboard, as the tracker would.
#pragma once

#include <gmock/gmock.h>

#include <functional>

#include "base/scope.hpp"
#include "drive/run.hpp"
#include "engine/clock.hpp"
#include "ui/display.hpp"
#include "ui/keyboard.hpp"
#include "ui/palette.hpp"

namespace ui {

class UiRun : public drive::Run {
public:
    explicit UiRun(std::function<void()> body, const drive::Equipment& equipment = {})
        : drive::Run([body] { start_and_run(body); }, equipment) {}

private:
    static void start_and_run(const std::function<void()>& body) {
        ASSERT_TRUE(set_screen_mode());
        engine::init_timer_proc();
        keyboard_init();
        const base::ScopeExit stop([] {
            engine::done_timer_proc();
            keyboard_done();
        });
        fade_in(1);
        const base::ScopedValue in_main_loop(main_loop_active, true);
        body();
        force_redraw();
    }
};

}  // namespace ui
