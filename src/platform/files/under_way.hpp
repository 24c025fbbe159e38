// The save under way, where an end that cuts it short finds it. What an end says of a save is what is on the disk when
// it stops: a file under its final name is saved, never lost, and what is said to be lost is under no name. So a save
// tells, at every step, which of its names an end is to take away and whether its new contents have their final name.
//
// A step is a system call that changes the disk together with what it tells here, and an end cannot come between the
// two: the save holds it off for the step (EndHeldOff, in host.hpp).
#pragma once

#include <pthread.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/files/open_file.hpp"
#include "platform/host.hpp"

namespace platform::files {

struct NamedFile {
    File file;
    fs::path name;
};

// One at a time, for as long as it lives. Where the program is already ending on another thread, it never begins.
class SaveUnderWay {
public:
    SaveUnderWay();
    ~SaveUnderWay();

    // A name that an end is to take away: a temporary file's, or that of a copy that is of no more use once the save
    // is over, under the first free name beside the target. One whose path is too long to keep is left to the next
    // save. Each name is given in one step; nothing where none can be, with errno saying why.
    //
    // A new file for writing, marked at once as a save's, since a file under that name without the mark is left
    // alone, and locked for as long as it is open.
    std::optional<NamedFile> made_beside(const fs::path& target, mode_t mode);
    // A name for an unnamed file.
    std::optional<fs::path> named_beside(const File& unnamed, const fs::path& target);
    void remove_temporary(const fs::path& name);

    // These are for a step that the caller takes. A name that is no longer to be taken away, as its file has another:
    void no_temporary_name();
    // The new contents are under the final name. `marked`, where it is given, is the file that carries the mark of an
    // unfinished save, which an end is to take away from it.
    void contents_named(const File* marked = nullptr);

    // Takes the mark away from the file under the final name, as a step.
    void unmark(const File& marked);

    // The temporary name is a copy that is to stay, for it holds what the final name has lost: an end writes
    // `sentence` on standard error to say where it is. Whole or not at all.
    void keep_copy(std::string_view sentence);

    SaveUnderWay(const SaveUnderWay&) = delete;
    SaveUnderWay& operator=(const SaveUnderWay&) = delete;

private:
    void temporary_name(const fs::path& name);
};

// A step of a save: a system call that changes the disk, and what it tells the save under way of it.
template <class Step>
decltype(auto) one_step(Step&& step) {
    const EndHeldOff held;
    return step();
}

// For an end whose time is up, on the thread that took the signal: the thread that is making a save, which is to take
// the end between two of its steps, or nothing where that is this one, or where none is under way. From then on no
// other save begins. Safe inside a signal handler.
std::optional<pthread_t> thread_to_end_on();

// What an end found of the save under way, once it had taken away what was to go. Safe inside a signal handler.
enum class Settled {
    nothing_under_way,
    named,    // the new contents are under the final name, which carries no mark
    unnamed,  // they are under no name, and what had the final name before still has it, or a copy that was named
};
Settled settle_save_under_way();

}  // namespace platform::files
