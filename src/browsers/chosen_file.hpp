// The instrument or bank that the open command has chosen: the file at `instrument_path`.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "base/bytes.hpp"
#include "base/paths.hpp"
#include "base/strings.hpp"
#include "formats/load_result.hpp"
#include "platform/files.hpp"
#include "ui/dialog.hpp"
#include "workspace/file_state.hpp"

namespace browsers {

// The file's name as the title of a window.
inline std::string chosen_file_title() {
    constexpr int kLongestName = 38;  // what the narrowest window has room for
    const std::string name = base::displayable(base::NameWithExt(workspace::instrument_path));
    return ' ' + base::ShortenStrMiddle(name, kLongestName) + ' ';
}

// Asks before all of some kind of data is replaced by the file's.
inline bool may_lose(const std::string& what, std::string_view title) {
    return ui::ask_yes_no(ui::losing_data_question(what), title);
}

// Hands the file's bytes to `read`, which answers with a `formats::Loaded`. The user is told of a failure, under
// `title`, before it is returned.
template <class Read>
auto read_chosen_file(std::string_view title, Read read) {
    using Result = std::invoke_result_t<Read, base::ByteView>;
    const auto bytes = platform::read_file(workspace::instrument_path);
    Result result = bytes ? read(base::ByteView(*bytes)) : Result(formats::LoadError::disk_error);
    if (!result) ui::show_message(formats::message_of(result.error()), title);
    return result;
}

}  // namespace browsers
