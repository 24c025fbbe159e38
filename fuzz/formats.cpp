// Feeds arbitrary bytes to every reader of the own formats and to every codec. An input that begins with a
// magic is a file, which only gets its checksum mended. In any other the first byte chooses what to try.
#include <algorithm>

#include "../tests/formats/packers.hpp"
#include "formats/bank.hpp"
#include "formats/codecs/decoders.hpp"
#include "formats/container.hpp"
#include "formats/instrument.hpp"
#include "formats/module.hpp"
#include "formats/pattern.hpp"
#include "large_blocks.hpp"
#include "require.hpp"

namespace {

using namespace formats;
using base::ByteReader;
using base::Bytes;
using base::ByteView;

// Kept from run to run, since clearing five megabytes would take most of the time.
engine::Song& song() {
    // Built on the first call and shared by all the loaders. What one input stores is still there
    // for the next, so an input run alone may start from a different song than it met in a long
    // run.
    static const auto instance = engine::make_empty_song();
    return *instance;
}

template <auto read>
void load_song(ByteView file, int slot) {
    // The low bit of the slot doubles as the track option: slot 6 adjusts the tracks, slot 7 does
    // not.
    engine::tFIXED_SONGDATA& data = song().data;
    if (read(file, {.adjust_tracks = slot % 2 == 0}, song()).ok()) {
        require(data.tempo > 0 && data.patt_len <= engine::kLines && data.nm_tracks <= engine::kTracks);
    }
}

void load_pattern(ByteView file, int slot) {
    // Halving brings a slot of 1 to 255 down to a pattern number of 0 to 127.
    if (const auto pattern = read_q9p(file)) put_pattern(song().data, song().patterns, slot / 2, *pattern, "a.q9p");
}

template <auto read>
void load_instrument(ByteView file, int slot) {
    if (const auto instrument = read(file)) put_instrument(song().data, slot, *instrument, "a.q9i");
}

template <auto read>
void load_bank(ByteView file, int slot) {
    const auto bank = read(file, song().data);
    if (!bank) return;
    put_bank(song().data, **bank, BankPairs::take_the_banks);
    // The clamp keeps the count at one or more even for a bank in which no instruments are
    // counted.
    put_bank_pair(song().data, slot, **bank, std::clamp(count_bank_instruments(**bank), 1, engine::kInstruments - 1));
}

struct Reader {
    const FileFormat& format;
    void (*load)(ByteView file, int slot);
    std::vector<std::size_t> block_sizes;  // those that it insists on, which chance would not find
};

const Reader kReaders[] = {
    {kQ9m, load_song<read_q9m>, {11'717, 36'864, 1'138'338}},
    {kQ9t, load_song<read_q9t>, {1'153, 1'156, 3'250, 36'864}},
    {kQ9p, load_pattern, {4'608, 30'720, 30'751}},
    {kQ9i, load_instrument<read_q9i>, {15, 30}},
    {kQ9f, load_instrument<read_q9f>, {3'874, 7'748}},
    {kQ9b, load_bank<read_q9b>, {11'500, 14'535, 14'664}},
    {kQ9w, load_bank<read_q9w>, {7'140, 132'855, 991'440, 991'569}},
};

// Takes the input for the unpacked content of the blocks, and gives the rest of a file that holds it.
Bytes well_packed(ByteReader in, const Reader& reader, int version) {
    constexpr std::size_t kLongestOldBlock = 0xFFFF;
    const FileFormat& format = reader.format;
    // Takes the first layout that reaches up to this version, so the layouts must stand in
    // ascending order of last_version. A version beyond them all gets an empty rest.
    const auto layout = std::find_if(format.layouts.begin(), format.layouts.end(),
                                     [&](const HeaderLayout& each) { return version <= each.last_version; });
    if (layout == format.layouts.end()) return {};

    // The lengths of all blocks come before the first block, so the packed data is gathered apart
    // and appended at the end.
    base::ByteWriter out, blocks;
    for (int i = 0; i < layout->field_bytes; ++i) out.u8(in.u8());
    for (int block = 0; block < layout->fixed_blocks + layout->groups; ++block) {
        // Zero keeps the length given, and any other choice takes a size from the list. With the
        // two sizes of kQ9i, a byte of 5 gives 5 % 3 = 2, and so 30 bytes.
        const std::size_t choice = in.u8() % (reader.block_sizes.size() + 1);
        const ByteView given = in.take(in.u8());
        Bytes content(given.begin(), given.end());
        if (choice > 0) content.resize(reader.block_sizes[choice - 1]);
        // In these versions a block of 36,864 bytes stays, while one of 1,138,338 is emptied.
        if (version < format.first_aplib_version && content.size() > kLongestOldBlock) content.clear();

        const Bytes packed =
            test::pack_for_version(content, version, format.first_aplib_version, format.first_lzh_version);
        // Little-endian order lets first() drop the high bytes: a length of 0x1234 in two bytes is
        // 34 12. It is the packed length, not that of the content.
        const base::LittleEndian<std::uint32_t> length = packed.size();
        out.bytes(base::bytes_of(length).first(layout->length_bytes));
        blocks.bytes(packed);
    }
    out.bytes(blocks.data());
    return out.release();
}

void load_with_good_checksum(const Reader& reader, Bytes file, int slot) {
    const FileFormat& format = reader.format;
    // A file that cannot be split goes to the reader unchanged, so its refusals are tried too.
    if (const auto parts = split_file(format, file)) {
        const base::LittleEndian checksum = parts->checksum();
        std::copy_n(base::bytes_of(checksum).begin(), format.checksum.bytes, file.begin() + format.magic.size());
    }
    reader.load(file, std::max(slot, 1));
}

void fuzz_content(const Reader& reader, ByteReader in) {
    const int slot = in.u8();
    const int version = in.u8() % 16;
    base::ByteWriter out;
    out.text(reader.format.magic);
    // Holds the place of the checksum, which load_with_good_checksum fills in once the file is
    // complete.
    out.bytes(Bytes(reader.format.checksum.bytes));
    out.u8(version);
    out.bytes(well_packed(in, reader, version));

    Bytes file = out.release();
    file.resize(std::max(file.size(), reader.format.minimum_size));
    load_with_good_checksum(reader, std::move(file), slot);
}

// Gives the decompressor the plain two-parameter type that kDecoders and fuzz_decoder are declared
// with.
UnpackedSize lzh(ByteView source, base::ByteSpan dest) { return lzh_decompress(source, dest); }

constexpr decltype(&lzh) kDecoders[] = {sixpack_decompress, lzw_decompress, lzss_decompress,
                                        aplib_decompress,   rdc_decompress, lzh};

void fuzz_decoder(decltype(&lzh) decode, ByteReader in) {
    // The size is unrelated to the stream, so decoders also meet a destination that is too short
    // or empty.
    Bytes dest(in.u16());
    require(decode(in.rest(), dest).value_or(0) <= dest.size());
}

// Then once more with one bit flipped: chance alone seldom makes a stream whose code tables hold.
void fuzz_round_trip(ByteReader in) {
    const auto compress = in.u8() % 2 == 0 ? lzh_compress : lzh_compress_ultra;
    const std::size_t bit = in.u16();
    const ByteView source = in.rest();
    Bytes packed = compress(source, {});
    Bytes back(source.size());
    require(lzh_decompress(packed, back) == source.size() && base::blocks_equal(back, source));

    // With bit 8195 and 100 packed bytes, 8195 / 8 % 100 = 24 and 8195 % 8 = 3, so bit 3 of byte
    // 24 flips.
    packed[bit / 8 % packed.size()] ^= 1 << bit % 8;
    // A damaged stream may be refused or unpack to other bytes; only the size is still checked.
    require(lzh_decompress(packed, back).value_or(0) <= back.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(ByteView(data, size));
    for (const Reader& reader : kReaders) {
        if (!in.match(reader.format.magic)) continue;
        load_with_good_checksum(reader, Bytes(data, data + size), in.u8());  // the slot takes the old checksum's place
        return 0;
    }

    // Seven readers, six decoders and the round trip make 14 targets: a byte of 20 gives 6, kQ9w;
    // 26 gives 12, the last decoder; 27 gives 13, the round trip.
    const std::size_t target = in.u8() % (std::size(kReaders) + std::size(kDecoders) + 1);
    if (target < std::size(kReaders)) {
        fuzz_content(kReaders[target], in);
    } else if (const std::size_t decoder = target - std::size(kReaders); decoder < std::size(kDecoders)) {
        fuzz_decoder(kDecoders[decoder], in);
    } else {
        fuzz_round_trip(in);
    }
    return 0;
}
