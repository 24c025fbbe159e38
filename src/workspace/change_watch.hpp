// Notices what a window changes in the song's record, so that the window need not report every edit.
#pragma once

#include <cstdint>

namespace workspace {

// Clears `song_untouched` at the end of its scope if the record is no longer as it was. End it before a command that
// loads, saves or clears the song.
class [[nodiscard]] ChangeWatch {
public:
    // The first characters of the instruments' names. A window that only tidies them away has edited nothing.
    enum class Markers { watched, ignored };

    explicit ChangeWatch(Markers markers = Markers::watched);

    // Whether a watch that is still open sees a change, which `song_untouched` shows only once it ends.
    static bool any_sees_change();
    // At once, where the question above takes a few milliseconds.
    static bool any_open();

    ~ChangeWatch();
    ChangeWatch(const ChangeWatch&) = delete;
    ChangeWatch& operator=(const ChangeWatch&) = delete;

private:
    Markers markers_;
    std::uint32_t crc_;
};

}  // namespace workspace
