// The desktop's sound server, spoken to in its own protocol.
//
// SDL reaches the same server, but asks it for a whole device buffer at a time and keeps it filled from two threads of
// its own; the server then runs its mixer at a quarter of the buffer. A stream of our own lets the server wake as
// seldom as the latency allows, and renders straight into the server's memory, from the one thread on which the
// server's replies arrive.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <span>

#include "platform/chip/chip.hpp"

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace platform::pulse {

// Called on the server's thread for the frames that it asks for.
using Fill = std::function<void(std::span<chip::Frame> frames)>;

class Stream;

// How often, in this process, sound that was playing ran out before the next was made: gaps that are heard.
int underruns();

class Server {
public:
    // Null where there is no server. Neither starts one. One that does not answer soon is given back unready, and may
    // still answer later.
    static std::unique_ptr<Server> connect(const char* client_name);
    ~Server();

    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Whether the connection has broken, as it does when the server is stopped or restarted, or been given up because
    // the server was too slow to make a stream.
    bool is_lost() const { return lost_; }

    bool is_ready() const { return ready_; }

    // Whether the last wait for it was in vain. A server that hangs holds up any other way to it as well.
    bool has_hung() const { return hung_; }

    // A stream of the chip's frames, playing at once. Null if the server is not ready, or turns it down, or does not
    // answer soon. It must go before the server.
    std::unique_ptr<Stream> play(Fill fill);

private:
    friend class Stream;

    explicit Server(pa_threaded_mainloop* loop);
    bool connect_as(const char* client_name);

    // Waits, with the loop locked, until `done()` holds, or for at most a second.
    template <class Done>
    bool wait_until(Done done);

    static void on_context_state(pa_context* context, void* self);

    pa_threaded_mainloop* loop_;
    pa_context* context_ = nullptr;
    std::atomic<bool> lost_ = false;
    std::atomic<bool> ready_ = false;
    std::atomic<bool> hung_ = false;
    int latency_frames_;  // with the loop locked
};

class Stream {
public:
    ~Stream();

    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    bool is_lost() const { return lost_; }

private:
    friend class Server;

    Stream(Server& server, Fill fill) : server_(server), fill_(std::move(fill)) {}
    bool start();

    static void on_state(pa_stream* stream, void* self);
    static void on_writable(pa_stream* stream, std::size_t bytes, void* self);
    static void on_underflow(pa_stream* stream, void* self);
    static void on_started(pa_stream* stream, void* self);
    void hold_more(pa_stream* stream);

    Server& server_;
    Fill fill_;
    pa_stream* stream_ = nullptr;
    std::atomic<bool> lost_ = false;
    // Of the server's thread.
    bool has_played_ = false;
    bool ran_short_ = false;
};

}  // namespace platform::pulse
