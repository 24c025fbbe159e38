// make-demo FILE: writes the demo song. The music is in score.hpp, the sounds in instruments.cpp.
#include <cstdio>

#include "arrangement.hpp"
#include "formats/module.hpp"
#include "instruments.hpp"
#include "platform/files.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make-demo FILE\n", stderr);
        return 2;
    }
    const auto song = engine::make_empty_song();
    demo::add_instruments(song->data);
    demo::arrange(*song);
    if (platform::save_file(argv[1], formats::write_q9m(song->data, song->patterns)) != platform::SaveResult::saved) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
}
