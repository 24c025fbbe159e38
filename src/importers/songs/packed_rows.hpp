// What S3M and FMK modules share: the coding of their patterns, and commands that reuse their last parameter.
#pragma once

#include "importers/songs/conversion.hpp"

namespace importers {

inline constexpr int kNoteOffByte = 0xFE;
inline constexpr int kNoNoteByte = 0xFF;

struct PackedEvent {
    int line;
    int channel;  // as stored, 0 to 31
    int note = kNoNoteByte;
    int instrument = 0;
    std::optional<int> volume;
    char letter = 0;  // of the command, 'A' to 'Z'
    int info = 0;
};

// The events of one pattern. Where the data ends early, the remaining lines are empty.
std::vector<PackedEvent> unpack_rows(ByteReader in);

// The line of a pattern break is written in decimal digits.
Command convert_pattern_break(int info);

// The name of an instrument or, if it has none, that of its file.
std::string instrument_title(std::string_view name, std::string_view file_name);

// Stands for an arpeggio until its parameter is settled, because ours with parameter 0 is an empty column.
inline constexpr Effect kPendingArpeggio{0xFF};

// A parameter that is not 0 is remembered, and 0 stands for the one remembered.
struct ParameterMemory {
    int value = 0;

    void resolve(Command& command) {
        if (command.param != 0) value = command.param;
        command.param = value;
    }
};

// A channel's last parameters, by family of commands. Each step leaves the commands of other families alone.
struct CommandMemory {
    ParameterMemory nibbles, arpeggio, portamento, volume_slide;

    // Every command leaves its nibbles here, but only those listed fill their zeros from them.
    void resolve_nibbles(Command& command, std::initializer_list<Effect> takers);
    void resolve_arpeggio(Command& command);
    void resolve_portamento(Command& command);
    void resolve_volume_slide(Command& command);
};

bool is_portamento(Command command);

// Puts the command into the first empty column, unless the event has it already.
void add_command(tCHUNK& event, Command added);

// Their vibrato ends with its last line; ours leaves the pitch where it was until told otherwise.
void end_vibrato(Command previous, tCHUNK& event);

// Turns a pending arpeggio into ours.
void settle_arpeggio(Command& command);

// Tells the lines of a pattern that are played from those after a jump or a break.
class PlayedLines {
public:
    // To be asked for every event in playing order.
    bool includes(int line, const tCHUNK& event) {
        if (leaves_pattern(event.commands[1])) last_line_ = line;
        return line <= last_line_;
    }

private:
    int last_line_ = kModuleLines;
};

}  // namespace importers
