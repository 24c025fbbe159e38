// Any song that has been through the check plays and seeks without a fault or a hang, in both programs.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/bytes.hpp"
#include "base/crc.hpp"
#include "engine/chip_registers.hpp"
#include "engine/clock.hpp"
#include "engine/current_song.hpp"
#include "engine/hooks.hpp"
#include "engine/options.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/song_check.hpp"
#include "engine/song_queries.hpp"
#include "engine/voice.hpp"
#include "require.hpp"

namespace {

using namespace engine;

constexpr int kActions = 3;
constexpr int kPatternsUsed = 2;
constexpr int kBytesRead = 2048;

// One line of a fast forward may have 255 ticks and one seek a million, so each action is cut off after these.
constexpr int kTicksPerAction = 24;
constexpr int kInterruptsPerAction = 48;
constexpr int kSlowestSpeed = 4;  // to begin with; commands reach the rest
constexpr int kEscapePollsPerSeek = 2;
constexpr int kInputsPerWholeSeek = 2048;

int polls_until_escape = 0;
bool seeks_to_the_end = false;

void fill_by_repeating(base::ByteSpan bytes, base::ByteView piece) {
    if (piece.empty()) {
        std::memset(bytes.data(), 0, bytes.size());
        return;
    }
    std::size_t filled = std::min(piece.size(), bytes.size());
    std::copy_n(piece.begin(), filled, bytes.begin());
    for (; filled < bytes.size(); filled *= 2) {
        std::copy_n(bytes.begin(), std::min(filled, bytes.size() - filled), bytes.begin() + filled);
    }
}

// Repeats the next bytes of the input over a whole record.
template <class Record>
void tile(Record& record, base::ByteReader& in) {
    fill_by_repeating(base::writable_bytes_of(record), in.take(in.u8()));
}

void make_song(base::ByteReader& in) {
    tile(songdata, in);
    tile(songdata.instruments, in);
    tile(songdata.dis_fmreg_cols, in);
    tile(songdata.pattern_order, in);
    for (std::uint8_t& entry : songdata.pattern_order) {
        if (!is_order_jump(entry)) entry %= kPatternsUsed;
    }
    for (std::uint8_t* field : {&songdata.tempo, &songdata.speed, &songdata.song_flags, &songdata.track_4op_flags}) {
        *field = in.u8();
    }
    songdata.speed %= kSlowestSpeed + 1;
    songdata.nm_tracks = in.u8() % (kTracks + 2);
    for (int pattern = 0; pattern < kPatternsUsed; ++pattern) tile(pattern_data[pattern], in);
    check_song(songdata);
    unpack_song_flags();
}

// In place of the chip, which would take most of the time.
void check_write(int reg, int value) {
    require(reg >= 0x20 && reg <= 0x1F5 && value >= 0 && value <= 0xFF);
    opl_reg_cache[reg] = value;
}

void run_interrupts(int count) {
    const std::int64_t last_tick = replay_ticks + kTicksPerAction;
    while (count-- > 0 && replay_ticks < last_tick) timer_poll_proc();
}

void act(int action, int value) {
    polls_until_escape = kEscapePollsPerSeek;
    switch (action % 8) {
    case 0: calibrate_player(value % kOrderEntries, action, {.continue_past = value >= kOrderEntries}); break;
    case 1: play_nosync = true; break;
    case 2: fast_forward = true; break;
    case 3: engine::rewind = true; break;
    case 4: repeat_pattern = !repeat_pattern; break;
    case 5: reload_instrument(value); break;
    case 6: reset_player(); break;
    default: start_playing(); break;
    }
    run_interrupts(value % kInterruptsPerAction);
    fast_forward = engine::rewind = false;
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

// With a mutator of its own a target is given long inputs from the start, rather than hours of very short ones.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size, unsigned) {
    return LLVMFuzzerMutate(data, size, std::min<std::size_t>(max_size, kBytesRead));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input is read round and round, so that even the shortest reaches every table and the patterns.
    std::array<std::uint8_t, kBytesRead> bytes;
    fill_by_repeating(bytes, base::ByteView(data, size));
    base::ByteReader in(bytes);
    opl3out = check_write;
    options = in.u8() % 2 == 0 ? Options{} : kPlayerOptions;
    // By checksum, so that the mutations of a slow input are not slow too.
    seeks_to_the_end = base::update_crc32(0, base::ByteView(data, size)) % kInputsPerWholeSeek == 0;
    hooks.escape_held = [] { return !seeks_to_the_end && --polls_until_escape <= 0; };

    const base::ByteView actions = in.take(2 * kActions);
    make_song(in);
    count_order();
    start_playing();
    run_interrupts(kInterruptsPerAction);
    for (std::size_t i = 0; i + 1 < actions.size(); i += 2) act(actions[i], actions[i + 1]);
    stop_playing();
    return 0;
}
