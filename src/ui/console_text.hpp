// What both programs write on the console: lines with colour markup, and the head of the crash report.
#pragma once

#include <string_view>

#include "ui/screen.hpp"

namespace ui {

// "~" exchanges the first attribute with the second, "`" with the third.
void console_show_line(std::string_view text, Attr attr1, Attr attr2, Attr attr3);

void show_crash_headline();

}  // namespace ui
