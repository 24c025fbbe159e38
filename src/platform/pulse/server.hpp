// The desktop's sound server, spoken to in its own protocol.
//
// SDL reaches the same server, but asks it for a whole device buffer at a time and keeps it filled from two threads of
// its own; the server then runs its mixer at a quarter of the buffer. A stream of our own lets the server wake as
// seldom as the latency allows, and renders straight into the server's memory, from the one thread on which the
// server's replies arrive.
//
// Nothing here waits for the server: a server that hangs would hold up the caller with it. The connection and the
// stream are asked for, and made on the server's thread as its answers arrive.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <span>

#include "platform/chip/chip.hpp"
#include "platform/stops.hpp"

struct pa_context;
struct pa_server_info;
struct pa_stream;
struct pa_threaded_mainloop;

namespace platform::pulse {

// Called on the server's thread for the frames that it asks for.
using Fill = std::function<void(std::span<chip::Frame> frames)>;

class Stream;

// How often, in this process, sound that was playing ran out before the next was made: gaps that are heard.
int underruns();

// What the stream that was made or grown last was asked to hold ahead of what is heard, in milliseconds; 0 before the
// first. The server takes a request in its own time, and reports what a stream holds only once it has.
double latency_asked_ms();

// Where a limit on file sizes keeps the server's library from sharing memory with the server, every other client of
// it in this process (SDL's own, and ALSA's plugin as it looks for a server that runs) would say so on the console
// before it falls back to the socket, server or none. From then on the library's messages go to the system log, where
// its real faults are still found, unless the user chose where they go. Called before any thread is started.
void log_to_the_system_under_file_size_limits();

class Server {
public:
    // Null where there is no server to be reached: its socket is missing or refuses. Neither starts one. Only the
    // socket's answer is waited for, which the system gives at once, so a server that does not answer is given back
    // still connecting, and may answer later.
    static std::unique_ptr<Server> connect(const char* client_name);
    ~Server();

    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Whether the connection has broken, as it does when the server is stopped or restarted, or been given up because
    // the server was too slow to make a stream.
    bool is_lost() const { return lost_; }

    bool is_ready() const { return ready_; }

    // Whether the connection was ever made: one lost after that was to a server that ran.
    bool was_ready() const { return was_ready_; }

    // Whether the server lets its output sleep under a paused stream, as PipeWire's does. PulseAudio's keeps it running
    // at the latency that the stream asked for, waking hundreds of times a second, but makes a new stream within a
    // millisecond.
    bool sleeps_under_paused_streams() const { return sleeps_under_paused_streams_; }

    // A stream of the chip's frames, playing as soon as the server has made it. Null if the connection is lost. It
    // must go before the server.
    std::unique_ptr<Stream> play(Fill fill);

private:
    friend class Stream;

    explicit Server(pa_threaded_mainloop* loop);
    bool connect_as(const char* client_name);

    static void on_context_state(pa_context* context, void* self);
    static void on_server_info(pa_context* context, const pa_server_info* info, void* self);

    pa_threaded_mainloop* loop_;
    pa_context* context_ = nullptr;
    Stream* waiting_ = nullptr;  // for the connection, to be made then
    std::atomic<bool> lost_ = false;
    std::atomic<bool> ready_ = false;
    std::atomic<bool> was_ready_ = false;
    std::atomic<bool> sleeps_under_paused_streams_ = false;
    int latency_frames_;  // with the loop locked
};

class Stream {
public:
    ~Stream();

    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    bool is_lost() const { return lost_; }

    // A paused stream asks nothing of the server, and the server nothing of it. Whatever it held when it paused is
    // thrown away as it resumes, so that the first frames heard are the first ones filled from then on.
    void pause();
    void resume();

private:
    friend class Server;

    Stream(Server& server, Fill fill) : server_(server), fill_(std::move(fill)) {}

    // With the loop locked, once the connection is ready.
    bool start();
    void apply_pause();

    static void on_state(pa_stream* stream, void* self);
    static void on_writable(pa_stream* stream, std::size_t bytes, void* self);
    static void on_underflow(pa_stream* stream, void* self);
    static void on_started(pa_stream* stream, void* self);
    void hold_more(pa_stream* stream);

    Server& server_;
    Fill fill_;
    pa_stream* stream_ = nullptr;
    bool paused_ = false;  // as asked; both with the loop locked
    bool corked_ = false;  // as told to the server
    std::atomic<bool> lost_ = false;
    // With the loop locked, as on the server's thread.
    bool has_played_ = false;
    bool ran_short_ = false;
    stops::Moment playing_since_;  // when it last started to play
};

}  // namespace platform::pulse
