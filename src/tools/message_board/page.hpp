// The message board while it is edited: twenty lines, a cursor that may stand anywhere on them, and every key that the
// line editor leaves to the board.
#pragma once

#include <string>

#include "base/array1.hpp"
#include "ui/keys.hpp"

namespace tools::message_board {

inline constexpr int kLines = 20;
inline constexpr int kColumns = 50;

class Page {
public:
    // Without trailing blanks, but for the cursor's line, which is padded up to the cursor.
    base::Array1<std::string, kLines> lines;
    int line = 1;
    int column = 1;
    bool insert_mode = true;

    // The keys that `handle` acts on.
    static ui::KeyList keys();

    void handle(ui::Key key);

    // Cuts, trims and pads the lines to what is said of them above.
    void tidy();

    // A line without its trailing blanks.
    std::string text(int number) const;

private:
    int text_length(int number) const;
    int column_after(int number) const;
    void move_to(int new_line, int new_column);
    void move_to_text(int step);
    void move_left();
    void move_right();
    void move_home();
    void move_end();

    void split_line();
    void remove_line(int number);
    void delete_left();
    void delete_right();
    void delete_word_left();
    void delete_column_left();
    void put_blank(int last_line);
    void align_with_line_above();
};

}  // namespace tools::message_board
