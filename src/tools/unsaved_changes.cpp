/*
 * Asks for consent before unsaved data is lost, and agrees at once if engine::song_untouched is
 * set.
 */
#include "tools/unsaved_changes.hpp"

#include "engine/current_song.hpp"
#include "ui/dialog.hpp"

namespace tools {
namespace {

// Buttons are numbered from 1 in the order of their labels.
constexpr int kYup = 1;
constexpr int kNope = 2;

}  // namespace

bool may_lose_unsaved_changes(std::string_view what, std::string_view title) {
    if (engine::song_untouched) return true;
    return ui::Dialog(ui::losing_data_question(what), "~Y~UP$~N~OPE$", title, kNope).chose(kYup);
}

}  // namespace tools
