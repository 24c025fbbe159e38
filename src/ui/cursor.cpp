/*
 * Shows the cursor as the setting asks at the time of the call.
 */
#include "ui/cursor.hpp"

#include "base/settings.hpp"

namespace ui {

void ShowCursor() { base::config.use_large_cursor ? WideCursor() : ThinCursor(); }

}  // namespace ui
