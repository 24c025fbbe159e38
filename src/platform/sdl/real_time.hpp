// Real-time scheduling for the thread that renders the sound. On the original machine the timer interrupt came before
// everything else; here the thread that runs it must come before every other program's, or a busy desktop gaps the
// sound.
#pragma once

namespace platform::sdl {

// Asks, once for each thread, for the calling one to be scheduled in real time: of the kernel where the limits allow
// it, else of the desktop's RealtimeKit. Where neither grants it the thread goes on as it was, and nothing is said.
void ask_for_real_time();

// Whether the calling thread was granted real time under a limit on how long a real-time thread may run without
// sleeping, as RealtimeKit grants it: a thread lent its priority is held to that limit too, and ended at it.
bool real_time_is_limited();

}  // namespace platform::sdl
