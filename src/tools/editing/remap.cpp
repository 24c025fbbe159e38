/*
 * Replaces one instrument number by another in the events of a chosen scope. The window has three
 * parts, two instrument lists and the row of scopes, and the focus decides which of them reads the
 * next key. Moving through a list writes straight into the shared choices, which outlive the
 * window, so Esc keeps them for the next opening and only spares the song. After Enter the window
 * closes, and then the events are rewritten.
 */
#include "tools/remap.hpp"

#include <string>
#include <vector>

#include "base/strings.hpp"
#include "base/trace.hpp"
#include "tools/choice_dialogs.hpp"
#include "tools/editing/scope_row.hpp"
#include "ui/keyboard.hpp"
#include "ui/markup.hpp"
#include "ui/menu.hpp"
#include "workspace/audition.hpp"
#include "workspace/help.hpp"
#include "workspace/pattern_rewrite.hpp"
#include "workspace/views/pattern_view.hpp"

namespace tools {
namespace {

using namespace ui;

constexpr int kWindowWidth = 71;
constexpr int kListWidth = 32;
constexpr int kScopesOffset = 18;

struct Choices {
    int from = 1;
    int to = 1;
    ScopeRow scopes;
};

Choices choices;

// In the order of Tab.
enum class Part { from_list, to_list, scopes };

struct ListLayout {
    Part part;
    // Points to the member of Choices that the list sets, which lets both lists share the same
    // code.
    int Choices::*instrument;
    const char* caption;
    int caption_offset;
    int box_offset;
};

// In the order of Part, because list_of uses a part's value as the index of its list. The boxes
// start 34 columns apart, two more than the width of a list.
constexpr ListLayout kLists[] = {{Part::from_list, &Choices::from, "CURRENT iNSTRUMENT (", 8, 2},
                                 {Part::to_list, &Choices::to, "NEW iNSTRUMENT (", 44, 36}};

std::vector<std::string> instrument_items() {
    std::vector<std::string> items;
    for (const engine::Name& name : engine::songdata.instrument_names) {
        const std::string text = without_markup(base::DeleteChar(name.view(), '~'));
        // The blank and at most 31 characters of the name fill the list's width of 32.
        items.push_back(' ' + base::substring(text, 2, kListWidth - 1));
    }
    return items;
}

class RemapWindow {
public:
    RemapWindow() {
        // Has to come before the lists are made, since it sets the corner from which make_list
        // works out their positions.
        draw_frame();
        for (const ListLayout& layout : kLists) lists_.push_back(make_list(layout));
    }

    // Whether the choices were confirmed.
    bool run() {
        for (;;) {
            draw_contents();
            switch (const Key key = read_key()) {
            case kEnter: return true;
            case kEsc: return false;
            case kCtrlO: step_aside_for(OCTAVE_CONTROL); break;
            case kF1: step_aside_for([] { workspace::Help("remap_dialog"); }); break;
            default: navigate(key); break;
            }
        }
    }

private:
    ListMenu make_list(const ListLayout& layout) {
        tMENU_SETTING setting = side_by_side_setting();
        setting.len = kListWidth;
        setting.lines = geometry.pattern_rows_visible;
        setting.start = choices.*layout.instrument;
        setting.position = {corner_.x + layout.box_offset, corner_.y + 2};
        setting.selectable = Selectable::all;
        setting.frame_enabled = false;  // its box changes with the focus
        // The callback holds this, so the window must stay where it was constructed. The layout it
        // refers to is an element of kLists and outlives every window. The list comes in as an
        // argument, so the callback does not depend on where the vector keeps it.
        setting.ext_proc = [this, &layout](const ListMenu& list, Key key) {
            base::trace("ZNKVEXTN:REMAP_instr_control_proc");
            // Stored on each call and not only on Enter, so the caption drawn next shows the
            // number under the bar.
            choices.*layout.instrument = list.curr_pos();
            draw_caption(layout);
            workspace::INSTRUMENT_test(key, list.curr_pos(), std::nullopt, workspace::Macros::on);
        };
        return ListMenu(instrument_items(), setting);
    }

    // Only for the two list parts; Part::scopes has no element in lists_, and its value would
    // index past the end.
    ListMenu& list_of(Part part) { return lists_[static_cast<int>(part)]; }

    void draw_frame() {
        corner_ = centered_frame(kWindowWidth, geometry.pattern_rows_visible + 5, " REMAP iNSTRUMENT ");
    }

    void draw_caption(const ListLayout& layout) const {
        ShowStr(corner_.x + layout.caption_offset, corner_.y + 1,
                layout.caption + base::byte2hex(choices.*layout.instrument) + ')',
                caption_attr(focus_if(focus_ == layout.part)));
    }

    void draw_contents() {
        base::trace("ZNKVEXTN:_remap_refresh_proc");
        for (const ListLayout& layout : kLists) {
            const bool focused = focus_ == layout.part;
            const Attr attr = caption_attr(focus_if(focused));
            const Rect& box = list_of(layout.part).box();
            // The border is drawn anew at each turn, double for the part with the focus and single
            // for the other, which is why the lists have no frame of their own.
            Frame(box.x1, box.y1, box.x2, box.y2, attr, "", attr, focused ? kDoubleBorder : kSingleBorder, kNoShadow);
            list_of(layout.part).draw();
            draw_caption(layout);
        }
        choices.scopes.draw(corner_.x + kScopesOffset, corner_.y + geometry.pattern_rows_visible + 4,
                            focus_if(focus_ == Part::scopes));
    }

    // A list runs until a key ends it and hands that key back. The row of scopes has no such loop,
    // so its keys are read directly.
    Key read_key() { return focus_ == Part::scopes ? getkey() : list_of(focus_).run().keystroke; }

    void step_aside_for(void (*other_window)()) {
        window_.move2screen();
        other_window();
        draw_frame();
    }

    void navigate(Key key) {
        constexpr int kParts = 3;
        const bool on_scopes = focus_ == Part::scopes;
        const auto step = [&](int by) {
            // Adding the number of parts keeps the remainder from going negative: a step back from
            // the first list is (0 - 1 + 3) % 3 = 2, the scopes.
            focus_ = static_cast<Part>((static_cast<int>(focus_) + by + kParts) % kParts);
        };

        // The lists stand side by side and the scopes below them, so Right leads on from a list
        // but Down from the scopes. Left and Right on the scopes go to the row itself.
        if (key == kTab || key == (on_scopes ? kDown : kRight)) {
            step(+1);
        } else if (key == kShiftTab || key == (on_scopes ? kUp : kLeft)) {
            step(-1);
        } else if (on_scopes) {
            choices.scopes.navigate(key);
        }
    }

    Window window_;
    Point corner_;
    std::vector<ListMenu> lists_;
    Part focus_ = Part::from_list;
};

void remap_instrument() {
    const workspace::PatternRewrite rewrite;
    const auto plays_it = [](const engine::tCHUNK& event) { return event.instrument == choices.from; };
    // Compares the instrument number alone, so notes and effects play no part in the choice and
    // are put back as they were read.
    for (const EventPlace& place : find_events(reach_of(choices.scopes.chosen()), plays_it)) {
        engine::tCHUNK event = place.get();
        event.instrument = choices.to;
        place.put(event);
    }
}

}  // namespace

void REMAP() {
    base::trace("ZNKVEXTN:REMAP");
    // Done before the window opens, so that it draws the row after any lost block has been
    // dropped.
    choices.scopes.drop_lost_block();
    if (RemapWindow().run()) remap_instrument();
    workspace::refresh_views();
}

void reset_remap_choices() { choices = {}; }

}  // namespace tools
