// An event as the pattern view writes it, in which any character may be a wildcard. To find, a wildcard matches every
// character; to replace, it keeps the one that is there.
#pragma once

#include <string>
#include <string_view>

#include "engine/song.hpp"
#include "ui/glyphs.hpp"

namespace tools {

// A run of a mask's columns, which count from 1.
struct MaskField {
    int first;
    int width;

    constexpr int end() const { return first + width; }
};

class EventMask {
public:
    static constexpr MaskField kNote{1, 3}, kInstrument{4, 2}, kEffect1{6, 3}, kEffect2{9, 3};
    static constexpr MaskField kFields[] = {kNote, kInstrument, kEffect1, kEffect2};
    static constexpr int kColumns = 11;

    static MaskField field_at(int column);

    std::string_view text(MaskField field) const {
        return std::string_view(text_).substr(field.first - 1, field.width);
    }

    // Whether the column takes such a character. One that would spell no note is adjusted or dropped.
    bool type(int column, char typed);
    void erase(int column) { at(column) = kWildcard; }
    void set_key_off();
    // Makes the field empty what it replaces.
    void set_clearing(MaskField field);

    // A key-off is found only by its own text.
    bool matches(const engine::tCHUNK& event) const;
    engine::tCHUNK applied_to(engine::tCHUNK event) const;

private:
    static constexpr char kWildcard = ui::glyph::kDot;

    char& at(int column) { return text_[column - 1]; }
    void set(MaskField field, std::string_view text) { text_.replace(field.first - 1, field.width, text); }
    void type_into_note(int column, char typed);

    std::string merged(MaskField field, std::string text) const;
    bool matches(MaskField field, const std::string& text) const { return merged(field, text) == text; }
    bool matches_note(int note) const;
    int new_note(int note) const;
    engine::Command new_command(MaskField field, engine::Command command) const;

    std::string text_ = std::string(kColumns, kWildcard);
};

}  // namespace tools
