// Every kind of file that the tracker opens, and how it saves those that are its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.hpp"
#include "base/settings.hpp"
#include "engine/song.hpp"
#include "formats/progress.hpp"

namespace tools {

enum class Content {
    song,
    pattern,
    instrument,
    bank,
    foreign_bank,  // whose browser leads back to the file selector
};

// Songs and patterns share one remembered path, and instruments and banks the other.
constexpr bool holds_instruments(Content content) { return content >= Content::instrument; }

struct LoadRequest {
    bool bank_allowed = false;  // a bank of our own may replace all instruments
    bool shift_alone = false;   // was held as the file was chosen
};

// All that a saver may look at: it runs while the song plays on.
struct Snapshot {
    engine::Song song;
    int pattern;
    int instrument;
};

struct Saver {
    const char* trace_step;
    std::string base::Config::*default_path;
    base::Bytes (*write)(const Snapshot& snapshot, const formats::ProgressCallback& progress);
    std::string_view subject = {};  // of its progress window, if it takes long enough for one
};

struct FileType {
    std::string_view extension;
    Content content;
    // Reads the remembered path of its content, reports its own errors, and answers in `load_flag`.
    void (*load)(const LoadRequest& request);
    std::optional<Saver> saver = {};
};

// For an extension as `base::ExtOnly` gives it; null if it is none of ours.
const FileType* find_file_type(std::string_view extension);

}  // namespace tools
