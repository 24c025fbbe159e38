#include "platform/pulse/server.hpp"

#include <pulse/pulseaudio.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace platform::pulse {
namespace {

// A socket answers at once, even for a server that is stopped, unless its queue of callers is full.
constexpr pa_usec_t kLongestSocketWait = 100 * PA_USEC_PER_MSEC;

// All that the server holds ahead of what is heard, to begin with: about 10 ms. It keeps nearly half of it in its own
// buffer, and wakes each time that has run low, every 4.5 ms; a request of a few frames lets it ask at each of those
// wakes. It wakes more often only where another program wants a shorter latency of the same output.
constexpr int kLatencyFrames = 512;
constexpr int kRequestFrames = 32;

// The server's own main thread passes on its requests for sound, and a busy desktop keeps it waiting, for longer than
// the shortest buffer lasts. So each gap that is heard doubles what the server holds, up to about 40 ms: on a busy
// machine a key is heard a little later, rather than the sound gapping. A busy spell may be over by the time the device
// has rested, so each stream made after one holds half as much as the last, down to the shortest buffer again.
constexpr int kLongestLatencyFrames = 4 * kLatencyFrames;

constexpr std::uint32_t kServersChoice = std::numeric_limits<std::uint32_t>::max();

constexpr std::uint32_t bytes_of(int frames) { return frames * sizeof(chip::Frame); }

constexpr pa_buffer_attr buffer_of(int latency_frames) {
    return {.maxlength = kServersChoice,
            .tlength = bytes_of(latency_frames),
            .prebuf = kServersChoice,
            .minreq = bytes_of(kRequestFrames),
            .fragsize = kServersChoice};
}

std::atomic<int> gaps_heard = 0;
std::atomic<int> frames_asked = 0;

// Asks the server to hold that many frames from now on.
pa_buffer_attr asking_for(int latency_frames) {
    frames_asked = latency_frames;
    return buffer_of(latency_frames);
}

class Locked {
public:
    explicit Locked(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~Locked() { pa_threaded_mainloop_unlock(loop_); }

    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

// The library would share memory with the server through a file that it sizes beyond the limits on file sizes that
// some shells and batch systems set. Where one is, the sound goes through the socket: for one stream the copy costs
// next to nothing, and the library's own fallback would first complain on the console.
bool may_share_memory() {
    rlimit file_size{};
    return getrlimit(RLIMIT_FSIZE, &file_size) != 0 || file_size.rlim_cur == RLIM_INFINITY;
}

pa_context* new_context(pa_mainloop_api* api, const char* client_name) {
    pa_proplist* const properties = pa_proplist_new();
    if (!may_share_memory()) pa_proplist_sets(properties, PA_PROP_CONTEXT_FORCE_DISABLE_SHM, "true");
    pa_context* const context = pa_context_new_with_proplist(api, client_name, properties);
    pa_proplist_free(properties);
    return context;
}

// The server's library counts on each operation being let go of.
void let_go(pa_operation* operation) {
    if (operation) pa_operation_unref(operation);
}

}  // namespace

int underruns() { return gaps_heard; }

double latency_asked_ms() { return 1000.0 * frames_asked / chip::kSampleRate; }

void log_to_the_system_under_file_size_limits() {
    if (may_share_memory()) return;
    for (const char* chosen : {"PULSE_LOG", "PULSE_LOG_SYSLOG", "PULSE_LOG_JOURNAL"}) {
        if (std::getenv(chosen)) return;
    }
    setenv("PULSE_LOG_SYSLOG", "1", /*replace=*/0);
}

#if defined(__SANITIZE_THREAD__)
// The server's library makes its mutexes in memory that it hands from thread to thread through lock-free lists of its
// own, built on atomics that the race detector does not see.
extern "C" const char* __tsan_default_suppressions() { return "race:pa_mutex_lock\n"; }
#endif

std::unique_ptr<Server> Server::connect(const char* client_name) {
    pa_threaded_mainloop* const loop = pa_threaded_mainloop_new();
    if (!loop) return nullptr;
    std::unique_ptr<Server> server(new Server(loop));
    return server->connect_as(client_name) ? std::move(server) : nullptr;
}

Server::Server(pa_threaded_mainloop* loop) : loop_(loop), latency_frames_(kLatencyFrames) {}

Server::~Server() {
    {
        const Locked locked(loop_);
        if (context_) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

bool Server::connect_as(const char* client_name) {
    pa_threaded_mainloop_set_name(loop_, "audio");
    if (pa_threaded_mainloop_start(loop_) < 0) return false;

    const Locked locked(loop_);
    context_ = new_context(pa_threaded_mainloop_get_api(loop_), client_name);
    if (!context_) return false;
    pa_context_set_state_callback(context_, on_context_state, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;

    struct Watch {
        pa_threaded_mainloop* loop;
        bool timed_out = false;
    } watch{loop_};
    const auto time_out = [](pa_mainloop_api*, pa_time_event*, const timeval*, void* watch) {
        static_cast<Watch*>(watch)->timed_out = true;
        pa_threaded_mainloop_signal(static_cast<Watch*>(watch)->loop, 0);
    };
    pa_time_event* const timer =
        pa_context_rttime_new(context_, pa_rtclock_now() + kLongestSocketWait, time_out, &watch);
    while (pa_context_get_state(context_) == PA_CONTEXT_CONNECTING && !watch.timed_out) {
        pa_threaded_mainloop_wait(loop_);
    }
    if (timer) pa_threaded_mainloop_get_api(loop_)->time_free(timer);
    return PA_CONTEXT_IS_GOOD(pa_context_get_state(context_));
}

void Server::on_context_state(pa_context* context, void* self) {
    auto& server = *static_cast<Server*>(self);
    const pa_context_state_t state = pa_context_get_state(context);
    server.ready_ = state == PA_CONTEXT_READY;
    if (state == PA_CONTEXT_READY) {
        server.was_ready_ = true;
        let_go(pa_context_get_server_info(context, on_server_info, self));
        if (Stream* const stream = std::exchange(server.waiting_, nullptr)) {
            if (!stream->start()) stream->lost_ = true;
        }
    }
    if (!PA_CONTEXT_IS_GOOD(state)) server.lost_ = true;
    pa_threaded_mainloop_signal(server.loop_, 0);
}

void Server::on_server_info(pa_context*, const pa_server_info* info, void* self) {
    if (info && info->server_name) {
        static_cast<Server*>(self)->sleeps_under_paused_streams_ =
            std::strstr(info->server_name, "PipeWire") != nullptr;
    }
}

std::unique_ptr<Stream> Server::play(Fill fill) {
    if (lost_) return nullptr;
    std::unique_ptr<Stream> stream(new Stream(*this, std::move(fill)));
    const Locked locked(loop_);
    latency_frames_ = std::max(kLatencyFrames, latency_frames_ / 2);
    if (pa_context_get_state(context_) != PA_CONTEXT_READY) {
        waiting_ = stream.get();
    } else if (!stream->start()) {
        return nullptr;
    }
    return stream;
}

bool Stream::start() {
    const pa_sample_spec format{.format = PA_SAMPLE_S16NE, .rate = chip::kSampleRate, .channels = 2};
    stream_ = pa_stream_new(server_.context_, "FM synthesis", &format, nullptr);
    if (!stream_) return false;
    pa_stream_set_state_callback(stream_, on_state, this);
    pa_stream_set_write_callback(stream_, on_writable, this);
    pa_stream_set_underflow_callback(stream_, on_underflow, this);
    pa_stream_set_started_callback(stream_, on_started, this);

    const pa_buffer_attr buffer = asking_for(server_.latency_frames_);
    corked_ = paused_;
    const auto flags =
        static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | (corked_ ? PA_STREAM_START_CORKED : 0));
    return pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) == 0;
}

Stream::~Stream() {
    const Locked locked(server_.loop_);
    if (server_.waiting_ == this) server_.waiting_ = nullptr;
    if (!stream_) return;
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
    pa_stream_set_started_callback(stream_, nullptr, nullptr);
    // Only a stream that has been made can be disconnected. One that the server makes later would stay there, playing
    // nothing and keeping its output awake, for as long as the connection lasts: so the connection goes.
    if (pa_stream_get_state(stream_) == PA_STREAM_CREATING) {
        pa_context_disconnect(server_.context_);
    } else {
        pa_stream_disconnect(stream_);
    }
    pa_stream_unref(stream_);
}

void Stream::pause() {
    const Locked locked(server_.loop_);
    paused_ = true;
    apply_pause();
}

// Until the first frames arrive the server finds the stream empty, which is no gap in the sound.
void Stream::resume() {
    const Locked locked(server_.loop_);
    paused_ = false;
    has_played_ = false;
    ran_short_ = false;
    apply_pause();
}

// What was written while paused is silence, and what was written before it is stale: the server asks for the whole
// buffer again as it is flushed.
void Stream::apply_pause() {
    if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY || corked_ == paused_) return;
    if (!paused_) let_go(pa_stream_flush(stream_, nullptr, nullptr));
    let_go(pa_stream_cork(stream_, paused_, nullptr, nullptr));
    corked_ = paused_;
}

void Stream::on_state(pa_stream* stream, void* self) {
    auto& me = *static_cast<Stream*>(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY) me.apply_pause();
    if (!PA_STREAM_IS_GOOD(state)) me.lost_ = true;
    pa_threaded_mainloop_signal(me.server_.loop_, 0);
}

// The frames are made where the server will read them. A paused stream is kept in silence, which resuming discards.
void Stream::on_writable(pa_stream* stream, std::size_t bytes, void* self) {
    auto& me = *static_cast<Stream*>(self);
    while (bytes >= sizeof(chip::Frame)) {
        void* data = nullptr;
        std::size_t size = bytes;
        if (pa_stream_begin_write(stream, &data, &size) < 0 || !data) {
            me.lost_ = true;
            return;
        }
        size = std::min(size, bytes);
        size -= size % sizeof(chip::Frame);
        if (size == 0) {
            pa_stream_cancel_write(stream);
            return;
        }
        const std::span frames(static_cast<chip::Frame*>(data), size / sizeof(chip::Frame));
        if (me.paused_) {
            std::fill(frames.begin(), frames.end(), chip::Frame{});
        } else {
            me.fill_(frames);
        }
        if (pa_stream_write(stream, data, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            me.lost_ = true;
            return;
        }
        bytes -= size;
    }
}

// A stream runs short before it first plays, and where it is no longer fed, and neither is heard: only a gap between
// sound and sound is.
void Stream::on_underflow(pa_stream*, void* self) {
    auto& me = *static_cast<Stream*>(self);
    me.ran_short_ = me.has_played_;
}

// After the first start, and after each time it ran short, once the server has enough to play again. Only then is
// the gap over, and by then a continue that ended it is known, whichever thread takes the signal. A gap across a stop
// or a suspend is none of the processor's doing, and says nothing of how long the server may be kept waiting next:
// it is not counted, and the server holds no more for it.
void Stream::on_started(pa_stream* stream, void* self) {
    auto& me = *static_cast<Stream*>(self);
    if (me.ran_short_ && !stops::held_up_since(me.playing_since_)) {
        ++gaps_heard;
        me.hold_more(stream);
    }
    me.has_played_ = true;
    me.ran_short_ = false;
    me.playing_since_ = stops::now();
}

void Stream::hold_more(pa_stream* stream) {
    int& frames = server_.latency_frames_;
    if (frames >= kLongestLatencyFrames) return;
    frames *= 2;
    const pa_buffer_attr buffer = asking_for(frames);
    if (pa_operation* const asked = pa_stream_set_buffer_attr(stream, &buffer, nullptr, nullptr)) {
        pa_operation_unref(asked);
    }
}

}  // namespace platform::pulse
