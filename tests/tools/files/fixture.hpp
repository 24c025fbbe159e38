// The whole tracker, for the tests of the file commands.
#pragma once

#include <gmock/gmock.h>

#include "base/bytes.hpp"
#include "base/settings.hpp"
#include "drive/tracker.hpp"
#include "engine/clock.hpp"
#include "engine/playback.hpp"
#include "engine/tracks.hpp"
#include "formats/module.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/file_state.hpp"

namespace tools::test {

using base::config;
using drive::event_at;
using engine::song_untouched;
using engine::songdata;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class FileCommands : public testing::Test {
protected:
    void save_as(const std::string& name, const std::string& key = "F2") {
        run("tap " + key + "\n type " + name + "\n tap Enter");
    }

    // Takes the last file that the selector lists.
    void open_last(const std::string& enter = "Enter") { run("tap F3 End " + enter); }

    void clear_everything() { run("tap F4 A"); }

    // A module that plays, and is known by its first note.
    static base::Bytes module_with(int note) {
        const auto song = engine::make_empty_song();
        song->data.pattern_order[0] = 0;
        song->patterns[0][1][0].note = note;
        return formats::write_q9m(song->data, song->patterns);
    }

    int first_note_in(const std::string& name) {
        const auto song = engine::make_empty_song();
        return formats::read_q9m(run.files.read(name), {}, *song).ok() ? song->patterns[0][1][0].note : -1;
    }

    static void edit_first_note(std::uint8_t note) { engine::put_chunk(0, 0, 1, {.note = note}); }

    drive::Tracker run;
};

}  // namespace tools::test
