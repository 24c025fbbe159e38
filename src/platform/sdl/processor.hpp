// The one processor, which the main program and the audio callback take in turns.
#pragma once

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <thread>

namespace platform::sdl {

// The callback's thread runs in real time where the desktop allows it, and the main program does not. A main program
// that was preempted while it held the processor would keep the callback waiting for as long as the other programs
// kept it from running: so whoever holds the processor inherits the priority of whoever waits for it, until it lets
// go.
//
// The kernel hands such a lock to the thread that waits for it, so a main program that lets go and takes hold again
// at once cannot take it ahead of a waiting callback, which would then starve.
//
// Where real time comes with a limit on how long a real-time thread may run without sleeping, a holder that is lent
// the callback's priority is held to it, and ended at it: there the callback waits lending nothing, and a main program
// that was preempted keeps it waiting as it would any thread.
class Processor {
public:
    Processor() {
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
        pthread_mutex_init(&mutex_, &attributes);
        pthread_mutexattr_destroy(&attributes);
    }

    ~Processor() { pthread_mutex_destroy(&mutex_); }

    Processor(const Processor&) = delete;
    Processor& operator=(const Processor&) = delete;

    // After a callback that waits without lending its priority, which then goes first.
    void lock() {
        while (wanted_) nap();
        pthread_mutex_lock(&mutex_);
        holder_ = std::this_thread::get_id();
    }

    // For a real-time callback where the time that a real-time thread may run without sleeping is limited, as
    // RealtimeKit limits it: a main program lent that priority while it holds the processor would be ended once it has
    // computed for so long. So the callback sleeps until the processor is let go, lending nothing.
    void lock_without_lending() {
        wanted_ = true;
        while (pthread_mutex_trylock(&mutex_) != 0) nap();
        wanted_ = false;
        holder_ = std::this_thread::get_id();
    }

    void unlock() {
        holder_ = std::thread::id();
        pthread_mutex_unlock(&mutex_);
    }

    bool is_held_here() const { return holder_ == std::this_thread::get_id(); }

private:
    // Short beside a buffer of sound.
    static void nap() {
        const timespec time{.tv_sec = 0, .tv_nsec = 100'000};
        nanosleep(&time, nullptr);
    }

    std::atomic<std::thread::id> holder_;
    std::atomic<bool> wanted_ = false;
    pthread_mutex_t mutex_;
};

}  // namespace platform::sdl
