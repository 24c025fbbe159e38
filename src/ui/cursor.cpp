#include "ui/cursor.hpp"

#include "base/settings.hpp"

namespace ui {

void ShowCursor() { SetCursorShape(base::config.use_large_cursor ? kWideCursor : kThinCursor); }

}  // namespace ui
