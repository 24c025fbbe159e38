// Lets the piano keys play what a list has under its bar, without loading it.
//
// A list passes on every key. A piano key plays until all are up again, F7 silences the chip, and any other key, or one
// with a modifier, does nothing. However an audition ends, the song is as it was.
#pragma once

#include <string>

#include "engine/song.hpp"
#include "ui/keys.hpp"
#include "workspace/audition.hpp"

namespace browsers {

// A file with one instrument or one pair, of our own or of another program. Any other stays silent.
struct FromFile {
    const std::string& path;
};

// An entry of one of our own banks, with the other half of its pair if the song has four-operator tracks.
struct FromBank {
    const engine::tFIXED_SONGDATA& bank;
    int entry;
    workspace::Macros macros;  // the bank's own, of all three kinds
};

// One of the song's instruments, or its pair, with a bank's arpeggio and vibrato tables in place of its own.
struct FromSong {
    int instrument;
    const engine::tFIXED_SONGDATA& bank;
    int arpeggio_table;  // slots of the bank; 0 for none
    int vibrato_table;
};

void test_instrument_alt(ui::Key key, const FromFile& source);
void test_instrument_alt(ui::Key key, const FromBank& source);
void test_instrument_alt(ui::Key key, const FromSong& source);

// An entry of another program's bank. It plays with the current instrument's macros, as it would once loaded.
void test_instrument_alt2(ui::Key key, const engine::tZENKOVRA_INS& instrument);

// The file selector's hook: a piano key plays the highlighted file.
void fselect_external_proc(const std::string& path, ui::Key key);

}  // namespace browsers
