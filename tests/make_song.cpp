// make-song SHAPE FILE.q9m: writes a song of that shape ("ordinary" or "largest") for the tests of real binaries.
#include <iostream>
#include <string_view>

#include "drive/songs.hpp"
#include "formats/module.hpp"
#include "platform/files.hpp"

int main(int argc, char** argv) {
    const std::string_view shape = argc == 3 ? argv[1] : "";
    if (shape != "ordinary" && shape != "largest") {
        std::cerr << "make-song takes a shape, \"ordinary\" or \"largest\", and a file name\n";
        return 2;
    }
    const auto song = drive::make_song(shape == "largest" ? drive::kLargest : drive::kOrdinary);
    if (platform::save_file(argv[2], formats::write_q9m(song->data, song->patterns, {})) !=
        platform::SaveResult::saved) {
        std::cerr << "make-song could not write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
