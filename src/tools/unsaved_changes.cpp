#include "tools/unsaved_changes.hpp"

#include <string>

#include "engine/current_song.hpp"
#include "ui/dialog.hpp"

namespace tools {
namespace {

constexpr int kYup = 1;
constexpr int kNope = 2;

}  // namespace

bool may_lose_unsaved_changes(std::string_view what, std::string_view title) {
    if (engine::song_untouched) return true;
    const std::string text = "ALL UNSAVED " + std::string(what) + " DATA WiLL BE LOST$DO YOU WiSH TO CONTiNUE?$";
    return ui::Dialog(text, "~Y~UP$~N~OPE$", title, kNope).chose(kYup);
}

}  // namespace tools
