/*
 * Decodes packed pattern bytes into a flat list of events and rewrites foreign commands in place.
 * The events come out in line order. CommandMemory lives across calls and fills zero parameters,
 * so its steps have to see a channel's commands in playing order. settle_arpeggio belongs after
 * resolve_arpeggio and after the last add_command, as a pending arpeggio still holds its column.
 */
#include "importers/songs/packed_rows.hpp"

#include "base/strings.hpp"

namespace importers {
namespace {

bool is_vibrato(Command command) {
    return is_any_of(command, {Effect::vibrato, Effect::vibrato_volume_slide, Effect::extra_fine_vibrato});
}

}  // namespace

std::vector<PackedEvent> unpack_rows(ByteReader in) {
    constexpr base::BitField kChannel{0, 5}, kHasNote{5, 1}, kHasVolume{6, 1}, kHasCommand{7, 1};
    constexpr int kLetters = 26;
    std::vector<PackedEvent> events;
    for (int line = 0; line < kModuleLines; ++line) {
        // A zero byte closes a line, so an event always has at least one bit set. 0xA3 means
        // channel 3 with a note and a command but no volume.
        while (const int contents = in.u8()) {
            PackedEvent event{line, kChannel.get(contents)};
            if (kHasNote.get(contents)) {
                event.note = in.u8();
                event.instrument = in.u8();
            }
            if (kHasVolume.get(contents)) event.volume = in.u8();
            if (kHasCommand.get(contents)) {
                const int number = in.u8();
                // A number outside 1 to 26 leaves the letter 0, but its info byte is still read to
                // stay in step.
                if (number >= 1 && number <= kLetters) event.letter = static_cast<char>('A' + number - 1);
                event.info = in.u8();
            }
            events.push_back(event);
        }
    }
    return events;
}

Command convert_pattern_break(int info) {
    const int line = base::high_nibble(info) * 10 + base::low_nibble(info);
    return command_if(info < kModuleLines, command(Effect::pattern_break, line));
}

std::string instrument_title(std::string_view name, std::string_view file_name) {
    const std::string title = base::trim_trailing_blanks(name);
    return title.empty() ? base::trim_trailing_blanks(file_name) : title;
}

// With 0x34 remembered, a parameter of 0x05 makes it 0x35, and a listed command then gets 0x35.
void CommandMemory::resolve_nibbles(Command& command, std::initializer_list<Effect> takers) {
    if (command.x() != 0) base::kHighNibble.set(nibbles.value, command.x());
    if (command.y() != 0) base::kLowNibble.set(nibbles.value, command.y());
    if (is_any_of(command, takers)) command.param = nibbles.value;
}

void CommandMemory::resolve_arpeggio(Command& command) {
    if (command.effect == kPendingArpeggio) arpeggio.resolve(command);
}

void CommandMemory::resolve_portamento(Command& command) {
    // One value serves both directions and tone portamento, so a slide up with 0 repeats the speed
    // of an earlier slide down.
    if (is_portamento(command)) portamento.resolve(command);
    // Never converted with a speed of 0, so these only leave theirs for the others.
    if (command.is(Extended2::extra_fine_slide_up) || command.is(Extended2::extra_fine_slide_down)) {
        portamento.value = command.y();
    }
}

void CommandMemory::resolve_volume_slide(Command& command) {
    if (is_any_of(command, {Effect::volume_slide, Effect::fine_volume_slide, Effect::vibrato_volume_slide,
                            Effect::tone_portamento_volume_slide})) {
        volume_slide.resolve(command);
    }
}

bool is_portamento(Command command) {
    return is_any_of(command, {Effect::slide_up, Effect::slide_down, Effect::tone_portamento, Effect::fine_slide_up,
                               Effect::fine_slide_down});
}

// When no column is empty, the command is dropped.
void add_command(tCHUNK& event, Command added) {
    if (event.commands[1] == added || event.commands[2] == added) return;
    for (Command& column : event.commands) {
        if (!column.empty()) continue;
        column = added;
        return;
    }
}

void end_vibrato(Command previous, tCHUNK& event) {
    if (is_vibrato(previous) && !is_vibrato(event.commands[1])) add_command(event, command(Switch::vibrato_off));
}

void settle_arpeggio(Command& command) {
    if (command.effect == kPendingArpeggio) command.effect = Effect::arpeggio;
}

}  // namespace importers
