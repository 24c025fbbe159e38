/*
 * Turns lines of text into events of the current song and drives the player by direct calls,
 * without a clock. Starting leaves the player one tick short of the first line, and watch_lines
 * then advances it by whole lines, which the other stepping methods build on. Song and player are
 * global, so a new song replaces the one before.
 */
#include "engine/rig.hpp"

#include "base/strings.hpp"

namespace engine {
namespace {

tCHUNK parse_event(const std::string& line) {
    tCHUNK event{};
    int column = 1;
    for (const std::string& word : split(line, ' ')) {
        if (word.empty()) continue;
        if (word == "off") {
            event.note = kKeyOff;
        } else if (word[0] == 'n') {
            event.note = std::stoi(word.substr(1));
        } else if (word[0] == 'i') {
            event.instrument = std::stoi(word.substr(1));
        } else {
            // Parameters are hexadecimal, while notes and instruments are decimal: "110" is
            // command 1 with 0x10. Columns count from 1.
            event.commands[column++] =
                command(effect_code_of_letter(word[0]).value(), std::stoi(word.substr(1), {}, 16));
        }
    }
    return event;
}

void append(std::string& text, char separator, const std::string& item) {
    if (!text.empty()) text += separator;
    text += item;
}

}  // namespace

std::vector<std::string> split(const std::string& text, char separator) {
    // Starting with one empty piece keeps blank lines: "" is one line and "|B05" is two, the first
    // an empty event.
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

void Rig::new_song() {
    stop_playing();
    init_songdata();
    songdata.nm_tracks = kTracks;
    songdata.tempo = 50;
    songdata.speed = 3;
    for (int order = 0; order < 8; ++order) songdata.pattern_order[order] = order;
    songdata.instruments[1].fm_data = {0x21, 0x31, 0x10, 0x05, 0xF2, 0xF3, 0x54, 0x65, 0x01, 0x02, 0x06};
    songdata.instruments[2] = songdata.instruments[1];
    // Bit 0 is the connection: 0x06 with it set becomes 0x07, the same feedback but additive.
    songdata.instruments[2].fm_data.feedback_connection = 0x07;
}

void Rig::write(const std::string& lines, int track, int pattern, int first_line) {
    for (const std::string& line : split(lines, '|')) put_chunk(pattern, first_line++, track, parse_event(line));
}

void Rig::start() {
    start_playing();
    // At speed 3 this makes two ticks, so the next one plays the first line; a speed of 1 needs
    // none.
    for (int tick = 1; tick < speed; ++tick) _poll_proc();
    chip.clear();
}

void Rig::run_lines(int count) {
    watch_lines(count, [] { return std::string(); });
}

std::string Rig::watch_lines(int count, const std::function<std::string()>& probe) {
    std::string seen;
    for (int line = 0; line < count; ++line) {
        std::string ticks;
        do {
            _poll_proc();
            // The probe runs after the tick, so it sees the result. At speed 3 the condition
            // counts 1, 2, 3 and ends the line on the third tick; a pattern delay extends it, and
            // a stopped song gets one tick a line.
            append(ticks, ' ', probe());
        } while (play_status != isStopped && (pattern_delay || replay_ticks - last_row_tick + 1 < speed));
        append(seen, '|', ticks);
    }
    return seen;
}

std::string Rig::positions(int count) {
    std::string seen;
    for (int line = 0; line < count; ++line) {
        append(seen, ' ', std::to_string(playing_order) + ':' + std::to_string(playing_line));
        run_lines(1);
    }
    return seen;
}

std::string Rig::take_writes() {
    std::string seen;
    for (const auto& write : chip.writes()) {
        append(seen, ' ', base::Num2Str(write.reg, 16) + '=' + base::byte2hex(write.value));
    }
    chip.clear();
    return seen;
}

std::string Rig::word(int high, int low) const {
    return base::byte2hex(chip.chip_register(high)) + base::byte2hex(chip.chip_register(low));
}

}  // namespace engine
