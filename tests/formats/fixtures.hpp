// Files built byte by byte, and songs to save.
#pragma once

#include <initializer_list>
#include <random>
#include <string>

#include "base/crc.hpp"
#include "engine/instrument_pairs.hpp"
#include "engine/song.hpp"
#include "formats/format_code.hpp"
#include "formats/packers.hpp"
#include "fuzz_seeds.hpp"

namespace formats::test {

// Bytes put together piece by piece.
struct Data : Bytes {
    Data() = default;
    Data(std::initializer_list<std::uint8_t> bytes) : Bytes(bytes) {}
    Data(ByteView bytes) : Bytes(bytes.begin(), bytes.end()) {}

    Data& add(ByteView bytes) { return at(size(), bytes); }
    Data& add(std::initializer_list<std::uint8_t> bytes) { return at(size(), bytes); }
    Data& add_string(std::string_view text) { return string_at(size(), text); }

    // Grows with zeros and never cuts, so pieces can be placed in any order.
    Data& pad(std::size_t length) {
        resize(std::max(length, size()));
        return *this;
    }
    // Overwrites what is already there and keeps what lies beyond the piece.
    Data& at(std::size_t offset, ByteView bytes) {
        pad(offset + bytes.size());
        std::copy(bytes.begin(), bytes.end(), begin() + offset);
        return *this;
    }
    Data& at(std::size_t offset, std::initializer_list<std::uint8_t> bytes) { return at(offset, Bytes(bytes)); }
    // The length goes into one byte ahead of the text, so the text can have at most 255
    // characters.
    Data& string_at(std::size_t offset, std::string_view text) {
        return at(offset, {static_cast<std::uint8_t>(text.size())}).at(offset + 1, base::text_bytes(text));
    }
    // Lowest byte first: 300 in two bytes is 2C 01. Higher bytes are dropped, which build_file()
    // uses to take only the low part of a length.
    Data& add_number(std::size_t value, int width) {
        for (int i = 0; i < width; ++i) push_back(static_cast<std::uint8_t>(value >> 8 * i));
        return *this;
    }
};

// What stays the same over the versions of a format, told a second time so that a slip in the first shows.
struct Frame {
    std::string_view magic;
    // 2 selects CRC-16, any other value CRC-32.
    int crc_bytes;
    // Whether the checksum runs over the lengths before the packed data or after it. In the file
    // itself they come first either way.
    bool lengths_first;
    // How many low bytes of each length enter the checksum; this can be fewer than the file
    // stores.
    int covered_length_bytes;
    int first_aplib_version;
    int first_lzh_version;
};
inline constexpr Frame kModule = {"_Q9module_", 4, false, 2, 9, 12};
inline constexpr Frame kTinyModule = {"_Q9tiny_module_", 4, false, 2, 9, 12};
inline constexpr Frame kPattern = {"_Q9pattern_", 4, false, 2, 9, 11};
inline constexpr Frame kInstrument = {"_Q9ins_", 2, true, 1, 9, 10};
inline constexpr Frame kMacroInstrument = {"_q9ins_w/fm-macro_", 4, true, 1, 1, 2};
inline constexpr Frame kBank = {"_Q9insbank_", 4, true, 2, 9, 10};
inline constexpr Frame kMacroBank = {"_Q9insbank_w/macros_", 4, false, 2, 1, 3};

struct Header {
    int version;
    int length_bytes;
    // The number of lengths in the file and so of its blocks.
    std::size_t lengths = 1;
    // Raw bytes between the version and the lengths. The checksum does not cover them.
    Data fields;
};

inline Bytes build_file(const Frame& frame, const Header& header, std::vector<Data> blocks) {
    // Surplus blocks are dropped and absent ones become empty, so a caller can pass the same list
    // for versions with fewer blocks.
    blocks.resize(header.lengths);
    Data body, lengths, low_bytes;
    for (const Data& block : blocks) {
        const Bytes packed =
            pack_for_version(block, header.version, frame.first_aplib_version, frame.first_lzh_version);
        body.add(packed);
        lengths.add_number(packed.size(), header.length_bytes);
        low_bytes.add_number(packed.size(), frame.covered_length_bytes);
    }
    const Data covered = frame.lengths_first ? Data(low_bytes).add(body) : Data(body).add(low_bytes);
    // Both checksums start from all ones and are stored as they come out, without a final
    // inversion.
    const auto crc = frame.crc_bytes == 2 ? base::update_crc16(0xFFFF, covered) : base::update_crc32(~0u, covered);
    Data file(base::text_bytes(frame.magic));
    file.add_number(crc, frame.crc_bytes).add_number(header.version, 1).add(header.fields).add(lengths).add(body);
    // Each file built here also becomes a starting input for fuzzing.
    fuzz::keep_as_seed("formats", "", file);
    return file;
}

template <class T>
void fill_with_noise(T& record, unsigned seed) {
    // The same seed gives the same bytes, which lets two separately made full songs be compared.
    std::minstd_rand random(seed);
    for (std::uint8_t& byte : base::writable_bytes_of(record)) byte = static_cast<std::uint8_t>(random() >> 8);
}

// For records that are too large to be printed when they differ.
template <class T>
bool same(const T& a, const T& b) {
    return base::blocks_equal(base::bytes_of(a), base::bytes_of(b));
}

// Something in every field, and in the first and last entry of every table. Instruments 7 and 8 are a pair, and the
// last pattern in use is 8.
inline std::unique_ptr<engine::Song> make_full_song() {
    auto song = engine::make_empty_song();
    engine::tFIXED_SONGDATA& data = song->data;
    data.song_name = std::string(42, 'n');
    data.composer = "somebody";
    for (const int i : {1, 7, 8, 255}) {
        // Adding 100 keeps the number at three digits, so these descriptions are all 32 characters
        // long.
        engine::set_instrument_description(data, i, std::string(29, 'i') + std::to_string(100 + i));
        fill_with_noise(data.instruments[i], i);
        fill_with_noise(data.fmreg_tables[i], i + 1000);
        fill_with_noise(data.arp_vib_tables[i], i + 2000);
        // Stays within columns 1 to 28: instrument 255 gets 1 + 255 % 28 = 4.
        data.dis_fmreg_cols[i][1 + i % 28] = true;
    }
    engine::add_4op_flag(data, 7);
    for (const int p : {0, 8, 127})
        engine::set_pattern_description(data, p, std::string(27, 'p') + std::to_string(100 + p));
    fill_with_noise(data.pattern_order, 1);
    fill_with_noise(data.initial_lock_settings, 2);
    data.tempo = 70;
    data.speed = 5;
    // Noise would not do for the settings from the tempo on, so they get fixed values that differ
    // from one another where they can be told apart.
    data.song_flags = 0xB7;
    data.patt_len = 256;
    data.nm_tracks = 20;
    data.macro_speedup = 3;
    data.track_4op_flags = 0x21;
    data.message_board.signature = {'M', 'B', '_', '1'};
    data.message_board.lines[20] = std::string(50, 'm');
    data.rows_per_beat = 6;
    data.tempo_finetune = -12;
    fill_with_noise(song->patterns[0][1], 3);
    fill_with_noise(song->patterns[8][20], 4);
    return song;
}

}  // namespace formats::test
