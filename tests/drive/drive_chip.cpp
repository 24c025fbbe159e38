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

// A chip whose sound goes straight to a file.
class Recording {
public:
    // The header for no samples holds the place at the front until finish() knows the length and
    // writes over it.
    explicit Recording(const std::string& path) : file_(path, std::ios::binary) { put(drive::wav_header(0)); }

    Chip chip;

    void render(int count) {
        frames_.resize(count);
        chip.render(frames_);
        put(drive::wav_samples(frames_));
        length_ += count;
    }

    // False if anything could not be written.
    bool finish() {
        file_.seekp(0);
        put(drive::wav_header(length_));
        file_.close();
        // Closing flushes what is still buffered, and a stream keeps its error state, so this one
        // check covers the earlier writes too.
        return file_.good();
    }

private:
    void put(base::ByteView bytes) { file_ << base::as_text(bytes); }

    std::ofstream file_;
    std::vector<Frame> frames_;
    std::size_t length_ = 0;
};

bool only_blanks_left(std::istream& words) { return (words >> std::ws).eof(); }

// False for a bad line. Blank lines and lines with only a comment count as good and do nothing.
bool run_line(const std::string& line, Recording& recording) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string command;
    if (!(words >> command)) return true;

    if (unsigned reg, value; command == "w" && words >> std::hex >> reg >> value) {
        // Checked while both are still unsigned, since the cast to a byte would turn 131h into 31h
        // unnoticed.
        if (reg > 0x1FF || value > 0xFF) return false;
        recording.chip.write(static_cast<int>(reg), static_cast<std::uint8_t>(value));
        return only_blanks_left(words);
    }
    // The stream is new for each line, so the std::hex above does not carry over and the count is
    // read as decimal.
    if (int count; command == "s" && words >> count && count >= 0) {
        recording.render(count);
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

    // The script is opened first, so a wrong script path does not empty an existing sound file.
    std::ifstream script(script_path);
    if (!script) return fail("cannot open " + script_path);
    Recording recording(sound_path);
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        if (run_line(line, recording)) continue;
        // This leaves without finish(), so the header in the sound file still tells of no samples.
        return fail(script_path + ":" + std::to_string(number) + ": bad line: " + line);
    }
    // getline stops at a read error as well as at the end; only the end sets eof.
    if (!script.eof()) return fail("cannot read " + script_path);
    return recording.finish() ? 0 : fail("cannot write " + sound_path);
}
