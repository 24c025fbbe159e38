// What the headless machine shows and plays, in the formats of the files that scripts write.
#pragma once

#include <string>

#include "base/bytes.hpp"
#include "drive/recorder.hpp"

namespace drive {

// The display's view. Throws std::runtime_error while the display is closed.
base::Bytes picture_as_png();

// A script for drive-chip, which lasts as long as the recorder's sound; that began at `start`.
std::string writes_as_script(const Recorder& recorder, platform::Samples start);

}  // namespace drive
