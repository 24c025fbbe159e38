// The row of buttons at the foot of a tool's window, in which its scope is chosen.
#pragma once

#include "tools/editing/scope.hpp"
#include "ui/keys.hpp"
#include "ui/screen.hpp"

namespace tools {

enum class Focus { elsewhere, here };

constexpr Focus focus_if(bool here) { return here ? Focus::here : Focus::elsewhere; }

// The colours of a choice that has been made, which lights up while the keys go to it.
ui::Attr choice_attr(Focus focus);
// The colours of the caption of a part of a window.
ui::Attr caption_attr(Focus focus);

class ScopeRow {
public:
    ScopeRow() = default;
    // Offers only the scopes from PATTERN to `last`.
    explicit constexpr ScopeRow(Scope last) : last_(last) {}

    Scope chosen() const { return chosen_; }

    // For each opening of the window: the block that was chosen last time may be gone.
    void drop_lost_block();

    // Acts on Left, Right, Home and End.
    void navigate(ui::Key key);

    void draw(int x, int y, Focus focus) const;

private:
    Scope last_available() const;

    Scope last_ = Scope::block;
    Scope chosen_ = Scope::pattern;
};

}  // namespace tools
