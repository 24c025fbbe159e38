#include "platform/sound_card.hpp"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace platform {
namespace {

constexpr std::int64_t kMillionths = 1'000'000;
constexpr std::int64_t kPortAccess = kSampleRate;  // a microsecond, in millionths of a sample
constexpr int kAccessesPerWrite = 2;

// The envelope generator must see the key up for a whole sample to start the next attack.
constexpr Samples kRestrikeGap = 2;

// Enough for a reset of the whole chip. Beyond it the writes close up.
constexpr Samples kSpacedBacklog = samples_in(20);

// A seek replays a whole song's writes at once. Beyond this, or when the queue is full, the oldest are applied unheard.
constexpr Samples kLongestBacklog = samples_in(60);

// A chip at rest still murmurs: a silent operator gives -1 on the negative half of its wave, so the output wavers by a
// step or so for each channel.
constexpr int kRestingLevel = 64;

constexpr int kChannelsPerBank = 9;
constexpr int kFirstKeyRegister = 0xB0;
constexpr int kKeyOn = 0x20;
constexpr int kRhythmRegister = 0xBD;
constexpr std::uint32_t kDrumKeys = 0x1F;
constexpr int kFirstDrum = 2 * kChannelsPerBank;

std::uint32_t keys_after(std::uint32_t keys, int reg, std::uint8_t value) {
    if (reg == kRhythmRegister) return (keys & ~(kDrumKeys << kFirstDrum)) | (value & kDrumKeys) << kFirstDrum;

    const int channel = (reg & 0xFF) - kFirstKeyRegister;
    if (channel < 0 || channel >= kChannelsPerBank) return keys;
    const std::uint32_t voice = 1u << (reg > 0xFF ? channel + kChannelsPerBank : channel);
    return value & kKeyOn ? keys | voice : keys & ~voice;
}

bool is_at_rest(chip::Frame frame) {
    return std::abs(frame.left) <= kRestingLevel && std::abs(frame.right) <= kRestingLevel;
}

template <class Visit>
void for_each_voice(std::uint32_t voices, Visit visit) {
    for (; voices != 0; voices &= voices - 1) visit(std::countr_zero(voices));
}

}  // namespace

Samples SoundCard::write(int reg, std::uint8_t value, int status_reads) {
    const Voices keys = keys_after(keyed_on_, reg, value);
    const Voices struck = keys & ~keyed_on_;
    const Voices released = keyed_on_ & ~keys;
    keyed_on_ = keys;

    Samples due = std::max(time_, ports_free_ / kMillionths);
    for_each_voice(struck, [&](int voice) { due = std::max(due, earliest_strike_[voice]); });
    for_each_voice(released, [&](int voice) { earliest_strike_[voice] = due + kRestrikeGap; });

    ports_free_ = std::max(ports_free_, due * kMillionths);
    if (due - time_ < kSpacedBacklog) ports_free_ += (kAccessesPerWrite + status_reads) * kPortAccess;

    backlog_.push_back({reg, value, struck, released, due});
    if (struck) ++waiting_strikes_;
    while (due - time_ > kLongestBacklog || backlog_.full()) catch_up();
    return due - time_;
}

void SoundCard::render(std::span<chip::Frame> frames) {
    while (!frames.empty()) {
        while (!backlog_.empty() && backlog_.front().due <= time_) apply_oldest();

        Samples count = std::ssize(frames);
        if (!backlog_.empty()) count = std::min(count, backlog_.front().due - time_);
        chip_.render(frames.first(count));
        listen(frames.first(count));
        frames = frames.subspan(count);
        time_ += count;
    }
}

void SoundCard::skip(Samples count) {
    time_ += count;
    while (!backlog_.empty() && backlog_.front().due <= time_) apply_oldest();
}

void SoundCard::apply_oldest() {
    const Write& oldest = backlog_.front();
    chip_.write(oldest.reg, oldest.value);
    recently_released_ |= oldest.released;
    if (oldest.struck) {
        --waiting_strikes_;
        silent_since_ = time_;
    }
    backlog_.pop_front();
}

// Called before the time moves on by the frames.
void SoundCard::listen(std::span<const chip::Frame> frames) {
    const auto last = std::find_if_not(frames.rbegin(), frames.rend(), is_at_rest);
    if (last != frames.rend()) silent_since_ = time_ + (frames.rend() - last);
}

// Jumps to the oldest write. Of the time skipped the chip lives through only what it needs to notice a new note.
void SoundCard::catch_up() {
    if (backlog_.front().struck & recently_released_) {
        std::array<chip::Frame, kRestrikeGap> unheard;
        chip_.render(unheard);
        recently_released_ = 0;
    }
    time_ = std::max(time_, backlog_.front().due);
    apply_oldest();
}

}  // namespace platform
