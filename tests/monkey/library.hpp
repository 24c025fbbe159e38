// The files that a trial finds on its disk: songs of every kind, instruments, banks, and rubbish.
#pragma once

#include <string>
#include <vector>

#include "base/bytes.hpp"

namespace monkey {

struct LibraryFile {
    std::string name;
    base::Bytes bytes;
};

struct Library {
    std::vector<LibraryFile> own_songs;  // the demo and the extreme ones
    std::vector<LibraryFile> foreign_songs;
    std::vector<LibraryFile> others;
};

// Always the same.
Library make_library();

}  // namespace monkey
