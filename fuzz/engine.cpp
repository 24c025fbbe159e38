// Any song that has been through the check plays and seeks without a fault or a hang, in both programs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/bytes.hpp"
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

namespace {

using namespace engine;

constexpr int kActions = 8;
constexpr int kPatternsUsed = 2;

/// Repeats the next bytes of the input over a whole record, so that a short input reaches every table.
template <class Record>
void tile(Record& record, base::ByteReader& in) {
    const base::ByteView piece = in.take(in.u8());
    const base::ByteSpan bytes = base::writable_bytes_of(record);
    if (piece.empty()) return base::zero(record);
    std::size_t filled = std::min(piece.size(), bytes.size());
    std::copy_n(piece.begin(), filled, bytes.begin());
    for (; filled < bytes.size(); filled *= 2) {
        std::copy_n(bytes.begin(), std::min(filled, bytes.size() - filled), bytes.begin() + filled);
    }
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
    for (int pattern = 0; pattern < kPatternsUsed; ++pattern) tile(pattern_data[pattern], in);
    check_song(songdata);
    unpack_song_flags();
}

/// In place of the chip, which would take most of the time.
void check_write(int reg, int value) {
    if (reg < 0x20 || reg > 0x1F5 || value < 0 || value > 0xFF) std::abort();
}

void run_interrupts(int count) {
    while (count-- > 0) timer_poll_proc();
}

void act(int action, int value) {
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
    run_interrupts(value);
    fast_forward = engine::rewind = false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    base::ByteReader in(base::ByteView(data, size));
    opl3out = check_write;
    const int program = in.u8();
    options = program % 2 == 0 ? Options{} : kPlayerOptions;
    // The longest seeks take seconds under the sanitizers, so Esc cuts all but a few of them short.
    static int patience;
    patience = program == 0xFE ? -1 : 20;
    hooks.escape_held = [] { return patience == 0 || (patience > 0 && --patience == 0); };

    const base::ByteView actions = in.take(2 * kActions);
    make_song(in);
    count_order();
    start_playing();
    run_interrupts(100);
    for (std::size_t i = 0; i + 1 < actions.size(); i += 2) act(actions[i], actions[i + 1]);
    stop_playing();
    return 0;
}
