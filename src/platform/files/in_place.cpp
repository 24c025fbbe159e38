// A save into the file itself: its old contents go first into a copy beside it, which lets in nobody else, so that an
// end or a failure in the middle of the write can leave them whole somewhere.
#include "platform/files/in_place.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/paths.hpp"
#include "platform/console.hpp"
#include "platform/files/access.hpp"
#include "platform/files/temporaries.hpp"
#include "platform/files/under_way.hpp"
#include "platform/host.hpp"

namespace platform::files {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The file as it was, and why the save goes no further.
template <class Result = SaveResult>
Result refused(const fs::path& target, std::string_view why, int error) {
    report_problem(target.string() +
                   " was not saved, and is as it was: it is saved into itself, so that it keeps its owner and its "
                   "links, and " +
                   std::string(why) + " (" + std::strerror(error) + ").");
    return failure_to_create<Result>(error);
}

// The whole file, from its start.
std::optional<Bytes> contents_of(const File& file) {
    struct stat status;
    if (fstat(file.descriptor(), &status) != 0) return std::nullopt;
    Bytes bytes;
    // It may grow meanwhile: the read goes on to the end.
    for (std::size_t size = static_cast<std::size_t>(status.st_size) + 1;; size *= 2) {
        const auto read = read_up_to(file, size - bytes.size());
        if (!read) return std::nullopt;
        bytes.insert(bytes.end(), read->begin(), read->end());
        if (bytes.size() < size) return bytes;
    }
}

// Written over from its start, its length cut to them, and flushed.
bool written_over(const File& file, std::span<const std::uint8_t> bytes) {
    for (off_t at = 0; at < static_cast<off_t>(bytes.size());) {
        const ssize_t count = pwrite(file.descriptor(), bytes.data() + at, bytes.size() - at, at);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        at += count;
    }
    return ftruncate(file.descriptor(), static_cast<off_t>(bytes.size())) == 0 && fsync(file.descriptor()) == 0;
}

// A copy of the old contents, marked as a save's, whole and flushed under a temporary name beside the target, which
// an end takes away. Where none can be made, the save is refused.
std::optional<NamedFile> copy_beside(const fs::path& target, const Bytes& contents, SaveUnderWay& under_way) {
    // A list that the directory gives its new files has no more rights than the mode's, which are the owner's alone.
    if (File unnamed = unnamed_in(target.parent_path(), kPrivateMode); unnamed.is_open()) {
        mark_unfinished(unnamed);
        std::ignore = lock_for_save(unnamed);
        if (!written(unnamed, contents)) return std::nullopt;
        auto name = under_way.named_beside(unnamed, target);
        if (!name) return std::nullopt;
        flush_directory_of(target);
        return NamedFile{std::move(unnamed), std::move(*name)};
    } else if (!makes_no_unnamed_files(errno)) {
        return std::nullopt;
    }
    auto copy = under_way.made_beside(target, kPrivateMode);
    if (!copy) return std::nullopt;
    if (!written(copy->file, contents)) {
        const int error = errno;
        under_way.remove_temporary(copy->name);
        errno = error;
        return std::nullopt;
    }
    flush_directory_of(target);
    return copy;
}

}  // namespace

SaveResult save_in_place(const fs::path& target, std::span<const std::uint8_t> bytes) {
    // Not held up by what may have taken the file's place meanwhile, such as a pipe.
    const File file(target, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (!file.is_open()) return refused(target, "it cannot be opened for that", errno);
    if (struct stat status; fstat(file.descriptor(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return refused(target, "it is no longer an ordinary file", EINVAL);
    }
    const auto contents = contents_of(file);
    if (!contents) return refused(target, "it cannot be read, so no copy of it can be kept meanwhile", errno);

    SaveUnderWay under_way;
    const auto copy = copy_beside(target, *contents, under_way);
    if (!copy) return refused(target, "no copy of it can be kept beside it meanwhile", errno);

    // Made harmless here, for an end writes it as it stands.
    const std::string kept = base::printable_host_text(target.string()) +
                             " could not be saved, nor put back as it was: what it held is kept in " +
                             base::printable_host_text(copy->name.string()) + ".";
    enum class Outcome { saved, put_back, lost };
    const Outcome outcome = one_step([&] {
        if (written_over(file, bytes)) {
            under_way.contents_named();
            return Outcome::saved;
        }
        if (written_over(file, *contents)) return Outcome::put_back;
        // The user's from now on, whom the console tells of it: no later save takes it away.
        mark_finished(copy->file);
        under_way.keep_copy(kept);
        return Outcome::lost;
    });
    switch (outcome) {
    case Outcome::saved:
        note_file_saved();
        under_way.remove_temporary(copy->name);
        flush_directory_of(target);
        return SaveResult::saved;
    case Outcome::put_back: under_way.remove_temporary(copy->name); return SaveResult::disk_full;
    case Outcome::lost: report_problem(kept); return SaveResult::disk_full;
    }
    return SaveResult::disk_full;
}

}  // namespace platform::files
