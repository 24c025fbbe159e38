/*
 * Keeps the one record of the save in progress for the whole process, written by the saving thread
 * and read by whatever ends the program. The state goes from idle to active and back with the life
 * of a SaveUnderWay, or to ending, which it does not leave. Where a method here changes the disk
 * under a name or a mark, it notes the change within the same one_step(). An end asks
 * thread_to_end_on() where to run, then calls settle_save_under_way(), which uses up the record.
 */
#include "platform/files/under_way.hpp"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <tuple>

#include "platform/files/temporaries.hpp"

namespace platform::files {
namespace {

enum class State { idle, active, ending };

// The sentence that names a kept copy holds two paths.
constexpr std::size_t kLongestSentence = 256;
constexpr std::size_t kRoomForTheCopyKept = 2 * PATH_MAX + kLongestSentence;

// Plain values, for an end reads them from a signal handler, and only between two steps of the save, on its thread.
struct Record {
    std::atomic<State> state = State::idle;
    // Not atomic: it is read only after the state was found active, and the constructor sets it
    // before that.
    pthread_t saver{};
    std::array<char, PATH_MAX> temporary{};
    // True only while `temporary` holds a whole path with its closing zero, ready for unlink().
    std::atomic<bool> has_temporary = false;
    std::atomic<bool> contents_named = false;
    std::atomic<int> marked = -1;  // a descriptor
    std::array<char, kRoomForTheCopyKept> copy_kept{};
    std::atomic<std::size_t> copy_kept_size = 0;
};
Record record;
// An atomic with a lock inside could hang a handler that interrupted the thread holding it.
static_assert(std::atomic<State>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
                  std::atomic<int>::is_always_lock_free && std::atomic<std::size_t>::is_always_lock_free,
              "a signal handler reads them");

}  // namespace

SaveUnderWay::SaveUnderWay() {
    // All of this comes before the state turns active, so whoever finds it active meets nothing of
    // the previous save.
    record.has_temporary = false;
    record.contents_named = false;
    record.marked = -1;
    record.copy_kept_size = 0;
    record.saver = pthread_self();
    // Any state but idle keeps the thread here for good: pause() returns after each handled
    // signal, hence the loop.
    if (State idle = State::idle; !record.state.compare_exchange_strong(idle, State::active)) {
        // The program is ending on another thread, which is to have the disk as it is.
        for (;;) pause();
    }
}

SaveUnderWay::~SaveUnderWay() {
    // Only active goes back to idle. If an end has set ending, that stays, and no later save can
    // begin.
    State active = State::active;
    record.state.compare_exchange_strong(active, State::idle);
}

void SaveUnderWay::temporary_name(const fs::path& name) {
    // Down while the path is being replaced, so that the flag never vouches for half a path.
    record.has_temporary = false;
    const std::string& path = name.native();
    // The closing zero needs a byte too: with a PATH_MAX of 4096, a path of 4095 bytes is kept and
    // one of 4096 is not.
    if (path.size() >= record.temporary.size()) return;
    *std::copy(path.begin(), path.end(), record.temporary.begin()) = '\0';
    record.has_temporary = true;
}

void SaveUnderWay::no_temporary_name() { record.has_temporary = false; }

void SaveUnderWay::contents_named(const File* marked) {
    // Only the number is kept, so the file must stay open until unmark() or the end of the save.
    record.marked = marked ? marked->descriptor() : -1;
    record.contents_named = true;
}

std::optional<NamedFile> SaveUnderWay::made_beside(const fs::path& target, mode_t mode) {
    for (int attempt = 0; attempt < kMostTemporaryNames; ++attempt) {
        fs::path name = temporary_beside(target, attempt);
        File made = one_step([&] {
            // O_EXCL makes a taken name fail with EEXIST, so a file that is already there is
            // neither opened nor recorded.
            File file(name, O_WRONLY | O_CREAT | O_EXCL, mode);
            if (file.is_open()) temporary_name(name);
            return file;
        });
        if (made.is_open()) {
            mark_unfinished(made);
            // Best effort: a file system without locks still has the number in the name.
            std::ignore = lock_for_save(made);
            return NamedFile{std::move(made), std::move(name)};
        }
        // Only a taken name is worth another number; the next one would meet any other error as
        // well.
        if (errno != EEXIST) return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

std::optional<fs::path> SaveUnderWay::named_beside(const File& unnamed, const fs::path& target) {
    for (int attempt = 0; attempt < kMostTemporaryNames; ++attempt) {
        fs::path name = temporary_beside(target, attempt);
        const bool named = one_step([&] {
            if (!give_name(unnamed, name)) return false;
            temporary_name(name);
            return true;
        });
        if (named) return name;
        if (errno != EEXIST) return std::nullopt;
    }
    // Numbers 0 to 99 are all taken.
    errno = EEXIST;
    return std::nullopt;
}

void SaveUnderWay::remove_temporary(const fs::path& name) {
    // Were the flag to outlast the file, an end would unlink the name again. It is dropped even if
    // unlink() fails.
    one_step([&] {
        unlink(name.c_str());
        no_temporary_name();
    });
}

void SaveUnderWay::unmark(const File& marked) {
    one_step([&] {
        mark_finished(marked);
        // Otherwise an end could use the number after the file is closed, when it may belong to
        // another one.
        record.marked = -1;
    });
}

void SaveUnderWay::keep_copy(std::string_view sentence) {
    // From here on an end must leave the copy where it is.
    record.has_temporary = false;
    record.copy_kept_size = 0;
    if (sentence.size() + 2 > record.copy_kept.size()) return;
    auto end = record.copy_kept.begin();
    // Over what Ctrl+C has left on the terminal's line.
    if (isatty(STDERR_FILENO)) *end++ = '\r';
    end = std::copy(sentence.begin(), sentence.end(), end);
    *end++ = '\n';
    // Set last, as a size above zero is what tells an end that the text is complete. A sentence of
    // 100 bytes gives 102 on a terminal, 101 elsewhere.
    record.copy_kept_size = end - record.copy_kept.begin();
}

std::optional<pthread_t> thread_to_end_on() {
    State state = State::idle;
    // A failed exchange leaves the state it found in `state`, so past this line a save is active.
    if (record.state.compare_exchange_strong(state, State::ending) || state == State::ending) return std::nullopt;
    if (pthread_equal(record.saver, pthread_self())) return std::nullopt;
    return record.saver;
}

Settled settle_save_under_way() {
    // A second call finds ending and does nothing; the exchanges below likewise hand out each task
    // once.
    if (record.state.exchange(State::ending) != State::active) return Settled::nothing_under_way;
    if (record.has_temporary.exchange(false)) unlink(record.temporary.data());
    if (const std::size_t size = record.copy_kept_size.exchange(0); size > 0) {
        std::ignore = write(STDERR_FILENO, record.copy_kept.data(), size);
    }
    if (!record.contents_named) return Settled::unnamed;
    if (const int marked = record.marked.exchange(-1); marked >= 0) std::ignore = fremovexattr(marked, kUnfinished);
    return Settled::named;
}

}  // namespace platform::files
