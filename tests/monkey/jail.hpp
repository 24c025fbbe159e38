// Makes a directory the root of this process's files. No path that is typed, and no drive of the file selector, leads
// out of it, and every trial sees the same names.
#pragma once

#include <string>

namespace monkey {

class Jail {
public:
    // For a process that has no second thread yet.
    explicit Jail(const std::string& directory);

    // Lets the process out again: the leak checker and the coverage counters need the real files when it ends.
    ~Jail();

    Jail(const Jail&) = delete;
    Jail& operator=(const Jail&) = delete;

    // False on a system that allows this to root alone.
    bool locked() const { return locked_; }

private:
    int real_root_;
    bool locked_;
};

}  // namespace monkey
