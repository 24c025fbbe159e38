// The files that a save writes before they have their final names: made without a name where the file system can,
// else under a name of their own beside the target, and told from every other file by a mark, so that a later save
// clears what a killed one left and nothing else.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string_view>

#include "platform/files/open_file.hpp"

namespace platform::files {

// Carried by a save's file while it has a temporary name, and by no other file.
inline constexpr const char* kUnfinished = "user.zenkovra.unfinished";

inline constexpr std::string_view kTemporaryPrefix = ".saving-";
inline constexpr int kMostTemporaryNames = 100;

// ".saving-PID-N", beside the target: the name does not grow from the target's, which may be as long as a name can be.
fs::path temporary_beside(const fs::path& target, int attempt);

// A file that has no name until it is linked, so that nothing of it can be left behind while it is written. Not open
// where the file system makes none, or where the link would have no way to it.
File unnamed_in(const fs::path& directory, mode_t mode);
bool makes_no_unnamed_files(int error);

// Links an unnamed file; fails where the name is taken.
bool give_name(const File& unnamed, const fs::path& name);

// The mark names the file that it was given to, by its inode: a copy, which takes the attributes along, is another
// file, and its own.
void mark_unfinished(const File& file);
void mark_finished(const File& file);

// A save holds this lock until its file has its final name. The number in the name may stand for a process that this
// machine cannot see, in a container or on another host that shares the directory, and the lock is what tells of it.
// Best effort: a file system without locks still has the number in the name.
bool lock_for_save(const File& file);

// What a killed save left behind, by the name that a save gives and the mark that only its file carries; never the
// file of one that is still running.
void remove_stale_temporaries(const fs::path& directory);

template <class Result>
Result failure_to_create(int error) {
    return error == ENOSPC || error == EDQUOT ? Result::disk_full : Result::cannot_create;
}

}  // namespace platform::files
