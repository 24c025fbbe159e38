// The whole tracker with its instrument list open, for the tests of what the open command leads to.
#pragma once

#include <gmock/gmock.h>

#include <memory>

#include "drive/tracker.hpp"
#include "engine/instrument_pairs.hpp"
#include "importers/fixture.hpp"
#include "workspace/editing_state.hpp"

namespace browsers::test {

using engine::songdata;
using importers::test::File;
using testing::HasSubstr;

inline constexpr char kSelector[] = "FiLES FOUND";
inline constexpr char kCorrupted[] = "ERROR READiNG DATA - FiLE CORRUPTED";

// An organ that can be told from the others by its modulator's multiplier, 0 to 15.
inline engine::tZENKOVRA_INS organ(int multiplier) {
    engine::tZENKOVRA_INS instrument = drive::kOrgan;
    engine::fm::kMultiplier.set(instrument.fm_data.mod_flags_mult, multiplier);
    return instrument;
}

inline base::Bytes registers_of(const engine::tZENKOVRA_INS& instrument) {
    const base::ByteView bytes = base::bytes_of(instrument.fm_data);
    return {bytes.begin(), bytes.end()};
}

inline File sbi(std::string_view name, const engine::tZENKOVRA_INS& instrument) {
    return File(52).text(0, "SBI\x1A").text(4, name).put(36, registers_of(instrument));
}

inline std::string description(int instrument) { return engine::instrument_description(songdata, instrument); }

class OpenCommand : public testing::Test {
protected:
    explicit OpenCommand(std::vector<std::string> arguments = {}) : run(std::move(arguments)) { run("tap Ctrl+I"); }

    // Makes this the only file, and puts the selector's bar on it.
    void highlight(std::string_view name, const base::Bytes& bytes) {
        for (const std::string& old : run.files.names()) std::remove(run.files.path(old).c_str());
        run.files.write(name, bytes);
        run("tap F3 End End");
    }

    void open(std::string_view name, const base::Bytes& bytes, const std::string& key = "Enter") {
        highlight(name, bytes);
        run("tap " + key + "\n wait 600");
    }

    void go_to_instrument(int instrument) {
        run(instrument == engine::kInstruments ? "tap End" : "tap Home");
        while (workspace::current_instrument < instrument) run("tap Down");
    }

    // The multipliers of the organs whose keys are down, in the order of the chip's first nine channels.
    std::vector<int> sounding() const {
        constexpr int kKeyOn = 0x20;
        std::vector<int> multipliers;
        for (int channel = 0; channel < 9; ++channel) {
            if ((run.chip_register(0xB0 + channel) & kKeyOn) == 0) continue;
            multipliers.push_back(engine::fm::kMultiplier.get(run.chip_register(0x20 + channel / 3 * 8 + channel % 3)));
        }
        return multipliers;
    }

    // What sounds while the piano keys are held. The song must come out of it as it went in.
    std::vector<int> hold(const std::string& keys) {
        const auto crc = engine::calc_songdata_crc();
        run("down " + keys + "\n wait 100");
        const std::vector<int> heard = sounding();
        run("up " + keys + "\n wait 50");
        EXPECT_EQ(engine::calc_songdata_crc(), crc);
        return heard;
    }

    drive::Tracker run;
    // A second song, to write files from.
    std::unique_ptr<engine::Song> other_song = engine::make_empty_song();
    engine::tFIXED_SONGDATA& other = other_song->data;
};

}  // namespace browsers::test
