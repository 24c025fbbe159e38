// Reading what an importer made of a file as the pattern editor would show it.
#pragma once

#include <gmock/gmock.h>

#include "base/strings.hpp"
#include "formats/format_code.hpp"
#include "importers/files.hpp"
#include "importers/songs.hpp"

namespace importers::test {

using formats::LoadError;
using formats::LoadFlag;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Eleven registers that tell where they went, and with bits that waveforms and feedback have no room for.
inline const Bytes kRegisters{0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA};
inline constexpr std::string_view kFromStandardOrder = "F0 F1 F2 F3 F4 F5 F6 F7 00 01 0A 00 00 00";
inline constexpr std::string_view kFromHscOrder = "F1 F0 F3 F2 F5 F4 F7 F6 02 01 08 00 00 00";
inline constexpr std::string_view kFromSatOrder = "F1 F2 F9 FA F3 F4 F5 F6 03 00 00 00 00 00";

inline std::string hex(base::ByteView bytes) {
    std::string text;
    for (const int byte : bytes) text += base::byte2hex(byte) + ' ';
    return base::TrimStr(text);
}

inline std::string hex(const engine::tZENKOVRA_INS& instrument) { return hex(base::bytes_of(instrument)); }

// "58 01 047 ...": the note in decimal or "off", the instrument and both commands.
inline std::string show(const engine::tCHUNK& event) {
    std::string text = event.note == engine::kKeyOff ? "off" : event.note != 0 ? std::to_string(event.note) : "..";
    text += ' ' + (event.instrument != 0 ? base::byte2hex(event.instrument) : "..");
    for (const engine::Command command : event.commands) {
        text += ' ' + (command.empty() ? "..." : engine::effect_letter(command.effect) + base::byte2hex(command.param));
    }
    return text;
}

// What an importer made of a file.
struct Import : ImportedSong {
    Import(std::string_view extension, const File& file, const ImportOptions& options = {})
        : ImportedSong(find_song_importer(extension)->read(file.as(extension), options)) {}

    // Throws, and so fails the test, if there is no song.
    const engine::Song& loaded() const { return song ? *song : throw std::runtime_error("no song"); }
    const engine::tFIXED_SONGDATA& data() const { return loaded().data; }

    std::string event(int pattern, int line, int track = 1) const {
        return show(loaded().patterns[pattern][track][line]);
    }
    std::vector<std::string> lines(int pattern, int count, int track = 1) const {
        std::vector<std::string> shown;
        for (int line = 0; line < count; ++line) shown.push_back(event(pattern, line, track));
        return shown;
    }
    std::string order(int count) const { return hex({data().pattern_order.data(), static_cast<std::size_t>(count)}); }
    std::string instrument(int number) const { return hex(data().instruments[number]); }
    std::string name(int number) const { return engine::instrument_description(data(), number); }

    // "tempo/speed, tracks, song flags, track 1's locks".
    std::string setup() const {
        return std::to_string(data().tempo) + '/' + std::to_string(data().speed) + ", " +
               std::to_string(data().nm_tracks) + ", " + base::byte2hex(data().song_flags) + ", " +
               base::byte2hex(data().initial_lock_settings[1]);
    }
};

// An event as a file stores it, and as it must come out.
struct EventCase {
    Bytes stored;
    std::string_view shown;
};

// `make_file` puts the stored bytes at the start of the first pattern.
template <class MakeFile>
void expect_events(std::string_view extension, MakeFile make_file, const std::vector<EventCase>& cases) {
    for (const EventCase& c : cases) {
        EXPECT_EQ(Import(extension, make_file(c.stored)).event(0, 0), c.shown) << hex(c.stored);
    }
}

// The file is refused with the error, and the song being edited stays.
inline void expect_refused(std::string_view extension, const File& file, LoadError error) {
    const Import import(extension, file);
    EXPECT_EQ(import.result.error, error);
    EXPECT_EQ(import.result.load_flag(), LoadFlag::untouched);
    EXPECT_FALSE(import.song);
}

}  // namespace importers::test
