// The program ended from outside, rather than by its own choice or by a crash: by a signal to end it (at logout, from
// kill, when the terminal that started it closes, or from Ctrl+C there), or by the loss of its display.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Called once, with the sound stopped for good and the interrupts off, so that nothing changes beside it. It may read
// the program's state as a wait leaves it, write files and write console lines.
using EndHandler = void (*)();

// While a handler is set, such an end does not come at once. The handler is called by the main program's next wait,
// or by the back end where it finds the display gone; the program then ends as it would have without one, by the same
// signal, or with code 1 for the display. The end comes within two seconds of the signal, whether or not the handler
// is done, and a signal that comes meanwhile changes nothing. Null for none: then a signal that was noted and not yet
// answered ends the program at once.
void set_end_handler(EndHandler handler);

// Whether the handler would have work to do, such as a copy of what would otherwise be lost. It is asked now, at every
// wait and again as the handler is called, so it must be quick, and it may say yes where it cannot tell. While it says
// yes, the end waits for the handler for up to twenty seconds from the signal: long enough for a large file on a slow
// disk, and not for ever on one that hangs. A handler with work that is cut short all the same is said to be, with the
// sentence `cut_short` on standard error, and the file that a save was writing then is removed. Should even that hang,
// the program is killed a second later, and where a step of a save holds the end off, twenty seconds after the time.
// Null for none.
void set_end_work(bool (*has_work)(), std::string_view cut_short);

// Called by the handler once its work is safe, such as a copy that has its final name: an end that cuts the handler
// short after this does not say that the work was lost.
void end_work_done();

// For as long as it lives, the file that the program is saving holds all the work that an end waits for, such as the
// whole song. As the file takes its final name, the work is done as by end_work_done(), and an end that cuts the
// program short from then on writes `saved` as a line on standard output, where it is not empty, to say where the work
// went, with its control characters shown as console_write_host_line() shows them. A save that fails changes nothing.
// One at a time.
class SavingTheWork {
public:
    explicit SavingTheWork(std::string_view saved = {});
    ~SavingTheWork();

    // Once the file has its final name: the work is done, and `saved` is written as a line of host text on standard
    // output (see console_write_host_line()), once, here or by an end that cuts this short.
    void say_saved();

    SavingTheWork(const SavingTheWork&) = delete;
    SavingTheWork& operator=(const SavingTheWork&) = delete;

private:
    std::string saved_;
};

}  // namespace platform
