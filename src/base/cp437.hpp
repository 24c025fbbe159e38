// Between the programs' text, which is code page 437, and the host's, which is UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

// Every code counts as its picture, the control codes too; 00h is a blank.
std::string cp437_to_utf8(std::string_view text);

// Characters that the code page lacks, and malformed bytes, become the replacement. ASCII stays as it is.
std::string utf8_to_cp437(std::string_view text, char replacement = '?');

std::optional<char> cp437_from_unicode(char32_t code_point);

}  // namespace base
