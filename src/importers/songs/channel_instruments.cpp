/*
 * Turns note bytes into notes and writes out instrument numbers for formats that state them only
 * as changes on a channel. The current instrument of each channel runs on from visit to visit, so
 * what a pattern receives depends on the patterns walked before it. Events are worked on as
 * copies, which lets a repeated visit move the current instruments on without rewriting the
 * pattern.
 */
#include "importers/songs/channel_instruments.hpp"

namespace importers {
namespace {

constexpr int kUnknown = 0;

bool sets_volume(const tCHUNK& event) {
    return is_any_of(event.commands[1],
                     {Effect::set_instrument_volume, Effect::set_modulator_volume, Effect::set_carrier_volume});
}

void name_instrument_always(tCHUNK& event, int current) {
    if (engine::is_note(event.note) || (sets_volume(event) && event.instrument == 0)) event.instrument = current;
}

// Until a channel has played or been given an instrument, whatever needs one names the channel's own.
void name_instrument_once(tCHUNK& event, int& current, int track) {
    if (current != kUnknown) return;
    if (engine::is_note(event.note)) {
        event.instrument = current = track;
    } else if (sets_volume(event) && event.instrument == 0) {
        // `current` stays unknown here, so the first note to come is still given the channel's
        // number.
        event.instrument = track;
    }
}

}  // namespace

std::uint8_t import_channel_note(int note_byte, const ImportOptions& options) {
    if (!engine::is_note(note_byte)) return 0;
    return playable_note(options.fix_c_note_bug ? note_byte + 1 : note_byte);
}

void write_channel_instruments(Song& song, const std::vector<Visit>& visits, const ImportOptions& options) {
    base::Array1<int, kOpl2Channels> current;
    for (int track = 1; track <= kOpl2Channels; ++track) current[track] = options.accurate_conv ? kUnknown : track;

    for (const Visit& visit : visits) {
        std::optional<int> line_after_break;
        for_each_cell(kOpl2Channels, [&](int line, int track) {
            tCHUNK& stored = song.patterns[visit.pattern][track][line];
            tCHUNK event = stored;
            if (event.commands[1] == kInstrumentChange && line != line_after_break) current[track] = event.instrument;
            if (leaves_pattern(event.commands[1])) line_after_break = line + 1;

            if (options.accurate_conv) {
                name_instrument_once(event, current[track], track);
            } else {
                name_instrument_always(event, current[track]);
            }
            if (visit.first) stored = event;
        });
    }
}

}  // namespace importers
