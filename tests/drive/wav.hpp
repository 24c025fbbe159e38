// The chip's sound as a WAV file.
#pragma once

#include <span>

#include "base/bytes.hpp"
#include "platform/chip/chip.hpp"

namespace drive {

// The 44 bytes that come before the samples. The RIFF size leaves out its own field and the four
// letters before it, hence 36 and not 44: 100 frames make 400 bytes of data and a RIFF size of
// 436.
inline base::Bytes wav_header(std::size_t frame_count) {
    constexpr int kFormatSize = 16;
    constexpr int kPcm = 1;
    constexpr int kSides = 2;
    constexpr int kBitsPerSample = 16;
    constexpr int kFrameSize = kSides * kBitsPerSample / 8;
    constexpr int kRestOfHeader = 36;
    const auto data_size = static_cast<std::uint32_t>(frame_count * kFrameSize);

    base::ByteWriter out;
    out.text("RIFF");
    out.u32(kRestOfHeader + data_size);
    out.text("WAVEfmt ");
    out.u32(kFormatSize);
    out.u16(kPcm);
    out.u16(kSides);
    out.u32(platform::chip::kSampleRate);
    out.u32(platform::chip::kSampleRate * kFrameSize);
    out.u16(kFrameSize);
    out.u16(kBitsPerSample);
    out.text("data");
    out.u32(data_size);
    return out.release();
}

// Left before right, low byte first, so -2 becomes FE FF. The buffer is sized by the frames' own
// memory and four bytes are written for each, so a Frame must be exactly two 16-bit samples.
inline base::Bytes wav_samples(std::span<const platform::chip::Frame> frames) {
    base::Bytes bytes(frames.size_bytes());
    auto out = bytes.begin();
    for (const platform::chip::Frame frame : frames) {
        for (const int sample : {frame.left, frame.right}) {
            *out++ = static_cast<std::uint8_t>(sample);
            *out++ = static_cast<std::uint8_t>(sample >> 8);
        }
    }
    return bytes;
}

inline base::Bytes wav_file(std::span<const platform::chip::Frame> frames) {
    base::ByteWriter out;
    out.bytes(wav_header(frames.size()));
    out.bytes(wav_samples(frames));
    return out.release();
}

}  // namespace drive
