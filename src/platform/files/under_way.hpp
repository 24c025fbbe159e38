// The save under way, where an end that cuts it short finds it.
#pragma once

#include <filesystem>

namespace platform::files {

// For as long as the file has its temporary name. One whose name is too long to keep is left to the next save.
class WrittenAs {
public:
    explicit WrittenAs(const std::filesystem::path& temporary);
    ~WrittenAs() { renamed(); }
    // It has its final name, and is nothing that an end need remove.
    void renamed();
    WrittenAs(const WrittenAs&) = delete;
    WrittenAs& operator=(const WrittenAs&) = delete;
};

}  // namespace platform::files
