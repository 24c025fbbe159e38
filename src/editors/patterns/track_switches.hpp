// Muting and soloing tracks. The two tracks of a four-operator pair are one voice, and are switched together.
#pragma once

#include "ui/keys.hpp"

namespace editors {

/// Alt with a digit, S or R, and the star. False for any other key.
bool handle_track_key(ui::Key key);

}  // namespace editors
