// The one processor, which the main program and the audio callback take in turns.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform::sdl {

// A lock that serves in the order of asking. With a plain mutex, a main program that lets go and takes hold again at
// once would mostly win, and the callback would starve.
class Processor {
public:
    void lock() {
        std::unique_lock guard(mutex_);
        const unsigned ticket = next_ticket_++;
        served_changed_.wait(guard, [&] { return served_ == ticket; });
        holder_ = std::this_thread::get_id();
    }

    void unlock() {
        {
            const std::lock_guard guard(mutex_);
            holder_ = std::thread::id();
            ++served_;
        }
        served_changed_.notify_all();
    }

    bool is_held_here() const { return holder_ == std::this_thread::get_id(); }

private:
    std::atomic<std::thread::id> holder_;
    std::mutex mutex_;
    std::condition_variable served_changed_;
    unsigned next_ticket_ = 0;
    unsigned served_ = 0;
};

}  // namespace platform::sdl
