// A host path on its way through the line editor, which knows only code page 437.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "ui/line_editor.hpp"

namespace tools {

// Each character that the code page lacks is replaced by a code that cannot be typed, and is shown as "_". So however
// the text is edited, what is left of the path comes back byte for byte.
class EditablePath {
public:
    explicit EditablePath(std::string_view path);

    const std::string& text() const { return text_; }

    // The path that an edited `text()` spells.
    std::string path_of(std::string_view edited) const;

    // With which the editor leaves every code as it is.
    static ui::tINPUT_STR_SETTING input_setting();

private:
    std::string text_;
    std::map<char, std::string> stands_for_;
};

}  // namespace tools
