/*
 * Keeps one chosen scope and draws the choices as a row of labels. The limit set at construction
 * decides which labels exist, while the marked block decides whether BLOCK can be chosen at the
 * moment. That is asked anew each time, so a window has to call `drop_lost_block` on opening,
 * before it relies on the choice.
 */
#include "tools/editing/scope_row.hpp"

#include <algorithm>

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "workspace/attributes.hpp"
#include "workspace/marked_block.hpp"

namespace tools {

using base::colors;
using workspace::on_dialog;

ui::Attr choice_attr(Focus focus) {
    return (focus == Focus::here ? base::background(colors.dialog_hi_text) : colors.dialog_sel_itm_bckg) +
           colors.dialog_sel_itm;
}

ui::Attr caption_attr(Focus focus) {
    return on_dialog(focus == Focus::here ? colors.dialog_hi_text : colors.dialog_text);
}

Scope ScopeRow::last_available() const {
    // Comparing scopes relies on BLOCK being the last in the enum and TRACK the one before it.
    return std::min(last_, workspace::block_marking ? Scope::block : Scope::track);
}

void ScopeRow::drop_lost_block() {
    if (chosen_ > last_available()) chosen_ = Scope::pattern;
}

void ScopeRow::navigate(ui::Key key) {
    const int count = static_cast<int>(last_available()) + 1;
    // Adding the count keeps a step to the left from going negative: from PATTERN with four
    // scopes, (0 - 1 + 4) % 4 is 3, BLOCK. Without a block the count is 3 and the same step gives
    // TRACK.
    const auto step = [&](int by) { chosen_ = static_cast<Scope>((static_cast<int>(chosen_) + by + count) % count); };
    switch (key) {
    case ui::kLeft: step(-1); break;
    case ui::kRight: step(+1); break;
    case ui::kHome: chosen_ = Scope::pattern; break;
    case ui::kEnd: chosen_ = last_available(); break;
    }
}

void ScopeRow::draw(int x, int y, Focus focus) const {
    constexpr int kGap = 2;
    for (const Scope scope : {Scope::pattern, Scope::song, Scope::track, Scope::block}) {
        // A scope beyond the limit is left out altogether, but a BLOCK that is merely unavailable
        // is still drawn, greyed.
        if (scope > last_) break;
        const std::string label = ' ' + std::string(scope_name(scope)) + ' ';
        const int plain = scope > last_available() ? colors.dialog_item_dis : colors.dialog_text;
        ui::ShowStr(x, y, label, scope == chosen_ ? choice_attr(focus) : on_dialog(plain));
        x += base::length(label) + kGap;
    }
}

}  // namespace tools
