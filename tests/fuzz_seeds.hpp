// The files that the tests build are where the fuzzers start from. scripts/fuzz collects them by naming a directory
// in ZENKOVRA_FUZZ_SEEDS; without that, nothing is written.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include "base/crc.hpp"

namespace fuzz {

// Keeps `prefix` and `file` as one input of fuzz/TARGET.cpp.
inline void keep_as_seed(const std::string& target, std::string prefix, base::ByteView file) {
    constexpr std::size_t kLargestSeed = 50'000;  // mutations are lost in larger ones
    const char* directory = std::getenv("ZENKOVRA_FUZZ_SEEDS");
    if (!directory || file.size() > kLargestSeed) return;

    const std::string seed = prefix.append(base::as_text(file));
    const std::string name = std::to_string(base::update_crc32(base::kFileCrc32Start, base::text_bytes(seed)));
    std::ofstream(std::string(directory) + '/' + target + '/' + name, std::ios::binary) << seed;
}

}  // namespace fuzz
