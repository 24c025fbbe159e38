// Makes key events of what a terminal sends, for the four keys of the player: Esc, Enter, Backspace and Space.
//
// A terminal reports no release. So the first three are tapped, and Space counts as held while its repeats keep coming.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/key_codes.hpp"
#include "platform/machine.hpp"

namespace platform::terminal {

class KeyDecoder {
public:
    // To be called regularly, with the bytes of one read or with none.
    std::vector<HostKey> decode(std::string_view bytes, Samples now);

private:
    void hold_space(Samples now);
    void release_space();
    void tap(Scan key);

    std::vector<HostKey> events_;
    std::optional<Samples> space_held_until_;
};

}  // namespace platform::terminal
