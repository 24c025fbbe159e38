#include "tools/files/editable_path.hpp"

#include <algorithm>

#include "base/cp437.hpp"

namespace tools {
namespace {

// All but the control codes and the box drawing characters, which are on no keyboard.
constexpr auto kTypable = base::tCHARSET{}.with(0x20, 0xAF).with(0xE0, 0xFF);

// The codes that are left over, to be used up from the back.
std::string spare_codes() {
    std::string codes;
    for (int code = 0x01; code <= 0xFF; ++code) {
        if (!kTypable.contains(code)) codes += static_cast<char>(code);
    }
    return codes;
}

// Of a text in UTF-8, or in what is meant to be.
std::string_view first_character(std::string_view text) {
    const auto is_continuation = [](char byte) { return (byte & 0xC0) == 0x80; };
    return {text.begin(), std::find_if_not(text.begin() + 1, text.end(), is_continuation)};
}

bool is_typable(std::string_view character) {
    const std::string code = base::utf8_to_cp437(character);
    return code.size() == 1 && kTypable.contains(code[0]) && base::cp437_to_utf8(code) == character;
}

}  // namespace

EditablePath::EditablePath(std::string_view path) {
    std::string spare = spare_codes();
    while (!path.empty()) {
        std::string_view character = first_character(path);
        if (is_typable(character)) {
            text_ += base::utf8_to_cp437(character);
        } else {
            const auto is_its_code = [&](const auto& entry) { return entry.second == character; };
            auto known = std::find_if(stands_for_.begin(), stands_for_.end(), is_its_code);
            if (known == stands_for_.end()) {
                if (spare.size() == 1) character = path;  // the last code must do for all the rest
                known = stands_for_.emplace(spare.back(), character).first;
                spare.pop_back();
            }
            text_ += known->first;
        }
        path.remove_prefix(character.size());
    }
}

std::string EditablePath::path_of(std::string_view edited) const {
    std::string path;
    for (const char code : edited) {
        const auto found = stands_for_.find(code);
        path += found != stands_for_.end() ? found->second : base::cp437_to_utf8({&code, 1});
    }
    return path;
}

ui::tINPUT_STR_SETTING EditablePath::input_setting() {
    return {.valid_chars = kTypable,
            .char_filter = base::tCHARSET{}.with(' ', '~'),
            .char_filter2 = base::tCHARSET{}.with(0x00, 0xFF)};
}

}  // namespace tools
