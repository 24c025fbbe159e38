// The macro editor's live preview, in which the piano keys play the instrument with the tables that are shown, and the
// keys that choose what it plays.
#pragma once

#include "editors/instruments/macros/editor.hpp"
#include "ui/keys.hpp"

namespace editors::macros {

// Another instrument, the macro speed-up, and the operators that are heard. They work with and without the preview.
void common_macro_keys(Editor& editor, ui::Key key);

// Runs until Space or Esc, and returns which.
ui::Key run_preview(Editor& editor);

}  // namespace editors::macros
