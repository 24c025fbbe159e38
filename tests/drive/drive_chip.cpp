// drive-chip SCRIPT.regs OUT.wav: plays a register script on a chip that has just been switched on.
//
//     # a comment
//     w 1B0 31    write 31h to register 1B0h, at once
//     s 994       render 994 samples
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drive/wav.hpp"
#include "platform/chip/chip.hpp"

namespace {

using platform::chip::Chip;
using platform::chip::Frame;

bool only_blanks_left(std::istream& words) { return (words >> std::ws).eof(); }

bool run_line(const std::string& line, Chip& chip, std::vector<Frame>& sound) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string command;
    if (!(words >> command)) return true;

    if (unsigned reg, value; command == "w" && words >> std::hex >> reg >> value) {
        if (reg > 0x1FF || value > 0xFF) return false;
        chip.write(static_cast<int>(reg), static_cast<std::uint8_t>(value));
        return only_blanks_left(words);
    }
    if (int count; command == "s" && words >> count && count >= 0) {
        sound.resize(sound.size() + count);
        chip.render(std::span(sound).last(count));
        return only_blanks_left(words);
    }
    return false;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: drive-chip SCRIPT.regs OUT.wav");
    const std::string script_path = argv[1];
    const std::string sound_path = argv[2];

    Chip chip;
    std::vector<Frame> sound;
    std::ifstream script(script_path);
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        if (!run_line(line, chip, sound))
            return fail(script_path + ":" + std::to_string(number) + ": bad line: " + line);
    }
    if (!script.eof()) return fail("cannot read " + script_path);

    std::ofstream file(sound_path, std::ios::binary);
    file << base::as_text(drive::wav_file(sound));
    file.close();
    return file ? 0 : fail("cannot write " + sound_path);
}
