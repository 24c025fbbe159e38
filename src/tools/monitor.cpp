/*
 * Runs the live monitor, either as a quick view that lasts as long as Ctrl and Alt are held or as
 * a window that takes keys. Both loops redraw again and again and poll Space: Stepping::start sets
 * the song going, and follow_space, on a later round, turns the held key into line-by-line play.
 * One Stepping object outlives the windows, so a trip to the help does not end the stepping.
 */
#include "tools/monitor.hpp"

#include <algorithm>
#include <optional>

#include "base/scope.hpp"
#include "base/trace.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/song_queries.hpp"
#include "tools/monitor/view.hpp"
#include "ui/display.hpp"
#include "ui/keyboard.hpp"
#include "ui/window.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/help.hpp"
#include "workspace/marked_block.hpp"
#include "workspace/pattern_cursor.hpp"
#include "workspace/position_bank.hpp"
#include "workspace/track_switches.hpp"
#include "workspace/transport.hpp"
#include "workspace/views/pattern_view.hpp"

namespace tools {
namespace {

using monitor::Mode;
using monitor::Page;
using namespace engine;
using namespace ui;
using namespace workspace;

constexpr std::string_view kPageKey = "?debug_info?details_flag";

// Space plays the song line by line. When the monitor closes, the song goes on as it did before that.
class Stepping {
public:
    Stepping() = default;
    Stepping(const Stepping&) = delete;
    Stepping& operator=(const Stepping&) = delete;

    ~Stepping() {
        // The saved status is not isStopped, so putting it back on a song that has stopped in the
        // meantime would mark it as running.
        if (!before_ || play_status == isStopped) return;
        debug_play_mode = before_->debug_play_mode;
        play_status = before_->play_status;
        replay_forbidden = before_->replay_forbidden;
    }

    // While Space is down: has the song run, and the views behind the window follow it.
    static void start() {
        if (play_status == isStopped) {
            play_from_cursor();
            if (play_status == isStopped) return;
            refresh_views();
        } else if (tracing) {
            return;
        }
        freeze_block_corner();
        debug_play_mode = tracing = true;
    }

    // Once the engine has seen Space. With Ctrl it ends the stepping for good.
    void follow_space(Mode mode) {
        const bool with_ctrl = mode == Mode::window && ctrl_pressed() && !alt_pressed() && !shift_pressed();
        // Once Ctrl has been seen this stays true until Space is up; the next press of Space steps
        // again. In the quick view Ctrl is held anyway and cannot be the sign.
        ending_ = space_held && (ending_ || with_ctrl);
        if (!space_held || play_status == isStopped) return;
        if (ending_) {
            debug_play_mode = false;
            // With no saved state the destructor leaves the song as it runs now.
            before_.reset();
            return;
        }
        if (!before_) before_ = Playback{debug_play_mode, play_status, replay_forbidden};
        debug_play_mode = true;
        resume_playback();
    }

private:
    struct Playback {
        bool debug_play_mode;
        tPLAY_STATUS play_status;
        bool replay_forbidden;
    };

    static void play_from_cursor() {
        // A pattern that has a place in the order is played from there; one that has none is
        // started alone, from the cursor's line.
        if (const std::optional<int> order = calc_pattern_pos(current_pattern)) {
            calibrate_player(*order, current_line, {.mark_tracks = true, .continue_past = true});
        } else {
            start_line = current_line;
            start_pattern_alone();
        }
    }

    std::optional<Playback> before_;
    bool ending_ = false;  // lasts until Space is up, as Ctrl may well be let go first
};

bool quick_view_keys_held() { return ctrl_pressed() && alt_pressed(); }

Page page_of_shift_keys() {
    // Left Shift wins if both are held.
    if (left_shift_pressed()) return Page::registers;
    return right_shift_pressed() ? Page::macros : Page::overview;
}

void run_quick_view(Stepping& stepping) {
    const Window window;
    while (quick_view_keys_held() && !quit_program) {
        stepping.follow_space(Mode::quick_view);
        monitor::draw(Mode::quick_view, page_of_shift_keys());
        // Keys are not read in this loop, so they are thrown away before they pile up.
        if (keypressed()) keyboard_reset_buffer();
        if (key_is_down(Scan::space)) Stepping::start();
    }
}

Page next_page(Page page) { return static_cast<Page>((static_cast<int>(page) + 1) % monitor::kPages); }

void select_end_track(int first_track, int hpos) {
    first_visible_track = first_track;
    pattern_hpos = hpos;
}

void handle_key(Key key) {
    switch (key) {
    case kUp: step_cursor_track(-1); break;
    case kDown: step_cursor_track(+1); break;
    case kHome:
    case kPgUp: select_end_track(1, 1); break;
    case kEnd:
    case kPgDn: select_end_track(max_first_visible_track(), max_pattern_hpos()); break;
    case kBackspace:
        if (!replay_forbidden) repeat_pattern = !repeat_pattern;
        break;
    case kCtrlLeft: start_rewind(); break;
    case kCtrlRight:
        if (!debug_play_mode) start_fast_forward();
        break;
    case kAltS: solo_cursor_track(); break;
    // Reached just when Alt+0 is unambiguous; otherwise closes_window has caught the key before.
    case kAlt0: toggle_track(kTenthTrack); break;
    default:
        if (!handle_skip_key(key)) handle_track_key(key);
    }
    refresh_views();
}

bool closes_window(Key key) { return key == kEsc || key == kF1 || (key == kAlt0 && high_track_is_ambiguous()); }

// Returns the key that closed it.
Key run_window(Stepping& stepping) {
    const Window window;
    // The page number indexes a table in monitor::draw, so a stored value out of range is brought
    // back into it.
    auto page = static_cast<Page>(std::clamp(get_bank_position(kPageKey), 0, monitor::kPages - 1));
    for (;;) {
        stepping.follow_space(Mode::window);
        monitor::draw(Mode::window, page);
        const Key key = keypressed() ? getkey() : kNoKey;
        if (key_is_down(Scan::space)) Stepping::start();

        if (closes_window(key)) {
            keyboard_reset_buffer();
            // The next run_window reads this again, so the same page is up after the help.
            add_bank_position(kPageKey, kAnyTag, static_cast<int>(page));
            return key;
        }
        if (key == kTab) {
            page = next_page(page);
        } else if (key != kNoKey) {
            handle_key(key);
        }
        keyboard_reset_buffer_alt();
    }
}

}  // namespace

void DEBUG_INFO() {
    base::trace("ZNKVEXTN:DEBUG_INFO");
    Stepping stepping;
    if (quick_view_keys_held()) return run_quick_view(stepping);

    while (!quit_program) {
        const Key key = run_window(stepping);
        if (key == kEsc) return;

        // Space must not step the song on from within another window.
        const base::ScopedValue hold(debug_hold, true);
        // Esc has returned above and Alt+0 is the one other key that closes the window, so a key
        // that is not F1 means Alt+0. The monitor's window is gone by now, as it belonged to
        // run_window.
        key == kF1 ? Help("debug_info") : ask_track_to_toggle();
        keyboard_reset_buffer();
    }
}

}  // namespace tools
