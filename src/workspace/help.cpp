/*
 * Shows a manual in a scrolling window. The text is first laid out into rows: topic tags turn into
 * a row to open at, and input tags into lines worded after the settings. The viewer then keeps the
 * top row, and after each key it builds the visible rows anew. A row takes out its own tag as it
 * is built, so the stored text keeps its tags and every redraw starts from the same state.
 */
#include "workspace/help.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "assets/help.hpp"
#include "base/cp437.hpp"
#include "base/paths.hpp"
#include "base/settings.hpp"
#include "base/strings.hpp"
#include "base/trace.hpp"
#include "ui/glyphs.hpp"
#include "ui/keyboard.hpp"
#include "ui/window.hpp"

namespace workspace {
namespace {

using base::colors;
using base::config;
using ui::Attr;
using namespace ui::glyph;

constexpr int kTextWidth = 74;
// The text takes offsets 2 to 75 from the frame's left edge, with a blank on either side of it.
constexpr int kWindowWidth = kTextWidth + 3;
constexpr std::string_view kTopicTag = "@topic:";
constexpr std::string_view kInputTag = "@input:";

Attr on_help(int foreground) { return colors.help_background + foreground; }

// An unknown key gives nothing, and the input line then takes no row.
std::optional<std::string> line_from_settings(std::string_view key) {
    if (key == "key_comment") {
        const std::string octave = std::string("  C   D   E   F   G   A   ") + (config.use_h_for_b ? "H " : "B ");
        return octave + octave + "  C   D   E";
    }
    if (key == "shift_f5" || key == "shift_f8" || key == "shift_f9") {
        // The key's last character is the digit of the function key, so "shift_f8" gives "F8". The
        // wording names the reverse of the default, since that is what Shift brings.
        const std::string name = {'F', key.back()};
        return "~[Shift] " + name + "~               @" + name +
               (config.trace_by_default ? " with no Trace" : " with Trace");
    }
    if (key == "alt_f8") {
        return std::string("~[Alt] F8~                 @F8 ") + kTeeRight +
               (config.nosync_by_default ? " with synchronization" : " without synchronization");
    }
    return std::nullopt;
}

struct Manual {
    std::vector<std::string> rows;
    std::optional<int> topic_row;
};

// Tags are recognized before any conversion, and a line becomes at most one row.
Manual lay_out(std::string_view text, std::string_view topic) {
    Manual manual;
    for (const std::string_view line : base::split_lines(text)) {
        if (line.starts_with(kTopicTag)) {
            // The row count at this moment is the index of the next row to be added: a topic tag
            // met after 10 rows opens at index 10. If a topic occurs twice, the first one counts.
            if (!manual.topic_row && line.substr(kTopicTag.size()) == topic)
                manual.topic_row = static_cast<int>(manual.rows.size());
        } else if (!line.starts_with(kInputTag)) {
            // From here on a character is one byte, which lets `Row` cut tags out by byte offsets.
            manual.rows.push_back(base::utf8_to_cp437(line));
        } else if (const auto row = line_from_settings(line.substr(kInputTag.size()))) {
            // This needs no conversion, as it is put together from ASCII and the screen's own
            // glyphs.
            manual.rows.push_back(*row);
        }
    }
    return manual;
}

// One row of the manual, with its escape or tag taken out and obeyed.
class Row {
public:
    explicit Row(std::string text) : text_(std::move(text)) {
        if (text_.starts_with(std::string{' ', kDoubleVertical, ' '})) topic_attr_ = on_help(colors.help_hi_text);
        // The chain stops at the first tag that is found. A second tag on the same row would stay
        // in the text and be shown. The highlight colour is set before this, so that an attribute
        // tag can still replace it.
        take_literal("~@@?", keys_attr_) || take_literal("`@@?", topic_attr_) || take_attributes() ||
            take_special_attribute();
    }

    void draw(int x, int y) const {
        ui::ShowC3Str(x, y, ui::PadC3StrRight(text_, kTextWidth), text_attr_, keys_attr_, topic_attr_);
        // The literal goes on top of the blank that `take_literal` left for it, so it has to be
        // drawn after the text.
        ui::ShowStr(x + literal_column_, y, literal_, literal_attr_);
    }

private:
    // Where the row has what the mask describes.
    std::optional<std::size_t> find(std::string_view mask) const {
        // The fixed part before the first "?" finds the place, and the whole mask is then tested
        // there. That is the one place tried: if the test fails, later occurrences are not looked
        // at.
        const std::size_t at = text_.find(mask.substr(0, mask.find('?')));
        if (at == std::string::npos || at + mask.size() > text_.size()) return std::nullopt;
        return base::WildcardMatch(mask, text_.substr(at, mask.size())) ? std::optional(at) : std::nullopt;
    }

    // Removes a tag and gives the hexadecimal bytes that it has for the mask's "??".
    std::vector<int> take_tag(std::string_view mask) {
        std::vector<int> bytes;
        const auto at = find(mask);
        if (!at) return bytes;
        for (std::size_t i = mask.find('?'); i != std::string_view::npos; i = mask.find('?', i + 2)) {
            bytes.push_back(base::Str2Num(text_.substr(*at + i, 2), 16));
        }
        // The digits must be read before this, because the text behind the tag moves up into its
        // place.
        text_.erase(*at, mask.size());
        return bytes;
    }

    bool take_literal(std::string_view mask, Attr attr) {
        const auto at = find(mask);
        if (!at) return false;
        literal_ = text_[*at + mask.size() - 1];
        // The column is counted in cells and not in bytes, since the "~" and "`" marks before it
        // take up no room on the screen.
        literal_column_ = ui::C3StrLen(text_.substr(0, *at));
        literal_attr_ = attr;
        // Four characters shrink to one blank, which keeps a cell for the literal. The opening
        // mark goes with them, so it cannot start a coloured stretch.
        text_.replace(*at, mask.size(), " ");
        return true;
    }

    bool take_attributes() {
        const std::vector<int> attrs = take_tag("@@attr:??,??,??@@");
        if (attrs.empty()) return false;
        if (attrs[0] != 0) text_attr_ = attrs[0];
        if (attrs[1] != 0) keys_attr_ = attrs[1];
        if (attrs[2] != 0) topic_attr_ = attrs[2];
        return true;
    }

    bool take_special_attribute() {
        const std::vector<int> entry = take_tag("@@spec_attr:??@@");
        if (entry.empty()) return false;
        constexpr int kBehavior = 1, kStatusLine = 2;
        const int color = entry[0] == kBehavior     ? colors.main_behavior
                          : entry[0] == kStatusLine ? colors.main_hi_stat_line
                                                    : 0;
        // A number other than 1 or 2 gives 0 here: the tag is still removed, but the row keeps its
        // colours.
        if (color != 0) topic_attr_ = base::background(color);
        return true;
    }

    std::string text_;
    Attr text_attr_ = on_help(colors.help_text);
    Attr keys_attr_ = on_help(colors.help_keys);
    Attr topic_attr_ = on_help(colors.help_topic);

    std::string literal_;
    int literal_column_ = 0;
    Attr literal_attr_ = 0;
};

class Viewer {
public:
    Viewer(std::string_view text, std::string_view topic)
        : manual_(lay_out(text, topic)), top_(manual_.topic_row.value_or(last_top())) {}

    void run() {
        const ui::Window window;
        const ui::Point corner = ui::centered_frame(kWindowWidth, visible_rows_ + 1, " HELP ",
                                                    on_help(colors.help_border), on_help(colors.help_title));
        while (!ui::quit_program) {
            draw(corner);
            switch (ui::getkey()) {
            case ui::kHome: top_ = 0; break;
            case ui::kEnd: top_ = last_top(); break;
            case ui::kUp: scroll(-1); break;
            case ui::kDown: scroll(+1); break;
            // A page is one row less than the window, so that one row of the old page stays in
            // view.
            case ui::kPgUp: scroll(-(visible_rows_ - 1)); break;
            case ui::kPgDn: scroll(visible_rows_ - 1); break;
            case ui::kEnter:
            case ui::kEsc: return;
            }
        }
    }

private:
    int row_count() const { return static_cast<int>(manual_.rows.size()); }
    // With 100 rows and 46 visible ones this is 54. A manual shorter than the window gives 0.
    int last_top() const { return std::max(row_count() - visible_rows_, 0); }

    // A short topic at the end opens below the last full page, and must not jump back when it is scrolled down.
    void scroll(int rows) { top_ = std::clamp(top_ + rows, 0, std::max(last_top(), top_)); }

    void draw(ui::Point corner) const {
        for (int i = 0; i < visible_rows_; ++i) {
            // Below the end of the manual an empty row is drawn, which is padded to the full width
            // and so wipes what stood there.
            Row(top_ + i < row_count() ? manual_.rows[top_ + i] : "").draw(corner.x + 2, corner.y + 1 + i);
        }
        const std::string indicator{'[', '~', top_ > 0 ? kArrowUp : '-', top_ < last_top() ? kArrowDown : '-',
                                    '~', ']'};
        ui::ShowCStr(corner.x + kWindowWidth - ui::CStrLen(indicator), corner.y + visible_rows_ + 1, indicator,
                     on_help(colors.help_border), on_help(colors.help_indicators));
    }

    // These three must stay in this order. Members are initialized as they are declared, and the
    // starting `top_` may come from `last_top()`, which reads the two before it.
    const int visible_rows_ = ui::geometry.hard_maxln - 4;
    const Manual manual_;
    int top_;
};

}  // namespace

void Help(std::string_view topic) { show_manual(assets::help, topic); }

void show_manual(std::string_view text, std::string_view topic) {
    base::trace("ZNKVTEXT:Help");
    Viewer(text, topic).run();
}

}  // namespace workspace
