/*
 * Encodes what the headless machine shows and plays into bytes that other tools can read. The
 * picture path copies the visible part of the display's indexed pixels row by row, wraps the rows
 * as a zlib stream, and puts header, palette and pixels into checksummed PNG chunks. The sound
 * path merges the recorder's timed chip writes with the waits between them into one text script.
 * Both only read the state that they are given and return a fresh buffer.
 */
#include "drive/snapshots.hpp"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "base/crc.hpp"
#include "platform/host.hpp"

namespace drive {
namespace {

void put_big_endian(base::ByteWriter& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.u8(value >> shift);
}

// The length counts the data alone, while the checksum covers type and data: the first CRC call's
// result seeds the second, and the inversion comes once, at the end.
void put_chunk(base::ByteWriter& out, std::string_view type, base::ByteView data) {
    put_big_endian(out, data.size());
    out.text(type);
    out.bytes(data);
    put_big_endian(out, ~base::update_crc32(base::update_crc32(~0u, base::text_bytes(type)), data));
}

std::uint32_t adler32(base::ByteView data) {
    constexpr std::uint32_t kModulus = 65'521;
    std::uint32_t low = 1;
    std::uint32_t high = 0;
    for (const std::uint8_t byte : data) {
        // Reducing at every byte keeps both sums below the modulus, so no length of data overflows
        // them. The single byte 0x61 gives low 98 and high 98, hence 0x00620062.
        low = (low + byte) % kModulus;
        high = (high + low) % kModulus;
    }
    return high << 16 | low;
}

// Stored blocks only: the pictures are for looking at, not for keeping.
base::Bytes as_zlib_stream(base::ByteView data) {
    constexpr std::size_t kLargestBlock = 0xFFFF;
    base::ByteWriter out;
    out.text("\x78\x01");
    for (base::ByteView rest = data; !rest.empty();) {
        const std::size_t size = std::min(rest.size(), kLargestBlock);
        // Only the last block carries the final flag: 70,000 bytes become a block of 65,535 with
        // flag 0 and one of 4,465 with flag 1.
        out.u8(size == rest.size());
        out.u16(size);
        out.u16(~size);
        out.bytes(rest.first(size));
        rest = rest.subspan(size);
    }
    put_big_endian(out, adler32(data));
    return out.release();
}

}  // namespace

base::Bytes picture_as_png() {
    constexpr std::uint8_t kEightBitIndexed[] = {8, 3, 0, 0, 0};
    constexpr int kNoFilter = 0;
    const platform::Monitor& monitor = platform::monitor();
    if (monitor.pixels.empty()) throw std::runtime_error("the display is not open");

    base::ByteWriter header;
    put_big_endian(header, monitor.view.width);
    put_big_endian(header, monitor.view.height);
    header.bytes(kEightBitIndexed);

    base::ByteWriter palette;
    for (const platform::Rgb& color : monitor.palette) {
        for (const auto intensity : {color.red, color.green, color.blue}) palette.u8(platform::full_range(intensity));
    }

    base::ByteWriter rows;
    for (int y = monitor.pan.y; y < monitor.pan.y + monitor.view.height; ++y) {
        rows.u8(kNoFilter);
        // Rows are picture.width apart in memory even where the view is narrower. With a picture
        // 320 wide and a pan of (8, 2), the first row starts at 2 * 320 + 8 = 648.
        rows.bytes(std::span(monitor.pixels).subspan(y * monitor.picture.width + monitor.pan.x, monitor.view.width));
    }

    base::ByteWriter png;
    png.text("\x89PNG\r\n\x1A\n");
    put_chunk(png, "IHDR", header.data());
    put_chunk(png, "PLTE", palette.data());
    put_chunk(png, "IDAT", as_zlib_stream(rows.data()));
    put_chunk(png, "IEND", {});
    return png.release();
}

std::string writes_as_script(const Recorder& recorder, platform::Samples start) {
    std::string script;
    platform::Samples time = start;
    // Waits are relative to the previous one, and writes at the same moment get none between them.
    // With start 1000, 500 samples of sound and writes at 1000 and 1300, the script is a write, "s
    // 300", a write, "s 200".
    const auto render_until = [&](platform::Samples end) {
        if (end > time) script += "s " + std::to_string(end - time) + '\n';
        time = std::max(time, end);
    };

    const platform::Samples end = start + std::ssize(recorder.sound());
    for (const ChipWrite& write : recorder.writes()) {
        render_until(std::min(write.time, end));
        // Room for two numbers of eight hex digits each, with the letter, the spaces, the newline
        // and the terminator.
        char line[24];
        std::snprintf(line, sizeof line, "w %03X %02X\n", write.reg, write.value);
        script += line;
    }
    render_until(end);
    return script;
}

}  // namespace drive
