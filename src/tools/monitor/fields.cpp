/*
 * Turns the engine's state for one track into coloured pieces of text, with a function for each
 * kind of column. The functions read the song and the track tables and share a TrackLine, which
 * fixes the track's colours once. The spans they return are drawn side by side, and an empty Field
 * leaves its column blank. Many marks that do not apply are drawn in the hidden colour and not
 * left out, so that what follows keeps its place.
 */
#include "tools/monitor/fields.hpp"

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "engine/macros.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/track_layout.hpp"
#include "engine/tracks.hpp"
#include "ui/glyphs.hpp"
#include "workspace/macros/row_text.hpp"
#include "workspace/note_names.hpp"
#include "workspace/transport.hpp"

namespace tools::monitor {
namespace {

using base::byte2hex;
using base::colors;
using engine::songdata;
using engine::tracks;
using workspace::channels_in_use;
namespace glyph = ui::glyph;
namespace track_lock = engine::track_lock;

constexpr int kNameWidth = 30;
// Within the name as it is shown, without the list's marker.
constexpr int kNameSeparatorPos = 7;

Span lit_if(bool lit, std::string text, int color) {
    return {std::move(text), lit ? color : colors.debug_info_txt_hid};
}

int lock_setting(const TrackLine& line, base::BitField field) {
    return field.get(songdata.initial_lock_settings[line.track]);
}

Field effect(const TrackLine& line, int column, int other_column) {
    // The namer is also given the effect of the other column, so first_effect passes 1, 2 and
    // second_effect 2, 1.
    const auto& commands = tracks.event_table[line.track].commands;
    return {{engine::effect_monitor_name(commands[column], commands[other_column].effect), line.text}};
}

std::string hex_digit(int value) { return base::Num2Str(value, 16); }

// Comes to 15 characters as long as each number is below 16. Attack 9, decay 2, sustain 4, release
// 7, waveform 0, ksl 1, multiplier 1 and tremolo alone give "9247 0 1 1 T" and three dots.
std::string operator_text(const engine::OperatorParameters& op) {
    const auto flag = [](int value, char letter) { return value != 0 ? letter : glyph::kDot; };
    return hex_digit(op.attack) + hex_digit(op.decay) + hex_digit(op.sustain_level) + hex_digit(op.release) + ' ' +
           hex_digit(op.waveform) + ' ' + hex_digit(op.ksl) + ' ' + hex_digit(op.multiplier) + ' ' +
           flag(op.tremolo, 'T') + flag(op.vibrato, 'V') + flag(op.ksr, 'K') + flag(op.env_type, 'S');
}

// A macro that has not begun, is parked or has finished stands on no row.
bool is_macro_row(int position) { return position >= 1 && position <= engine::kMacroRows; }

std::string macro_position(int position, int length) {
    // Five characters in either case, so the marks behind stay in place. Position 3 of 16 reads
    // 03/10; a position beyond the rows shows the length instead, 10/10.
    if (position == engine::kMacroParked) return {glyph::kDot, glyph::kDot, glyph::kKeyOff, glyph::kDot, glyph::kDot};
    return byte2hex(position <= engine::kMacroRows ? position : length) + '/' + byte2hex(length);
}

Span key_off_mark(const TrackLine& line, int position, int keyoff_pos) {
    // 0 stands for no key-off. With the key-off at row 8 the mark is hidden at 7, lit at 8 and
    // stays lit on later rows.
    return lit_if(keyoff_pos != 0 && keyoff_pos <= position, {glyph::kKeyOff}, line.text);
}

Span slide_mark(const TrackLine& line, int slide) {
    if (slide == 0) return {{glyph::kArrowUpDown}, colors.debug_info_txt_hid};
    return {{slide > 0 ? glyph::kArrowUp : glyph::kArrowDown}, line.text};
}

Span slot_and_position(const TrackLine& line, int slot, int position, int length) {
    // Two digits, a bar, five characters of position and a blank make 9; the marks that follow
    // bring the arpeggio to 10 and the vibrato to 11.
    return {byte2hex(slot) + glyph::kDottedVertical + macro_position(position, length) + ' ', line.text};
}

}  // namespace

TrackLine::TrackLine(int track) : track(track) {
    const auto color = [track](int plain, int bright) {
        // Muting comes first: a muted track stays dim even while its event has an effect.
        if (!tracks.channel_on[track]) return colors.debug_info_txt_hid;
        return tracks.event_has_effects[track] ? bright : plain;
    };
    text = color(colors.debug_info_txt, colors.debug_info_hi_txt);
    carrier = color(colors.debug_info_car, colors.debug_info_hi_car);
    modulator = color(colors.debug_info_mod, colors.debug_info_hi_mod);
}

Field track_number(const TrackLine& line) { return {{base::PadStrLeft(base::Num2Str(line.track), 2), line.text}}; }

Field panning(const TrackLine& line) {
    const engine::Panning side = tracks.pan_table[line.track];
    const int color = tracks.pan_lock[line.track] ? line.text : line.carrier;
    // A side goes dark when the panning is hard to the other one; otherwise both are lit. The
    // colour tells whether the panning is locked.
    return {lit_if(channels_in_use() && side != engine::kPanRight, {glyph::kSpeakerLeft}, color),
            lit_if(channels_in_use() && side != engine::kPanLeft, {glyph::kSpeakerRight}, color)};
}

Field volume_slide_type(const TrackLine& line) {
    constexpr char kOperators[] = {glyph::kDot, 'C', 'M', '&'};
    const int type = lock_setting(line, track_lock::kVolumeSlideType);
    // The sign is looked up even when the mark is hidden, so type must stay within 0 to 3 in any
    // case.
    return {lit_if(type != 0 && channels_in_use(), {kOperators[type], glyph::kArrowUp, glyph::kArrowDown}, line.text)};
}

Field volume_lock(const TrackLine& line) {
    return {lit_if(engine::init_volume_lock && lock_setting(line, track_lock::kVolume), "V+", line.text)};
}

Field peak_lock(const TrackLine& line) {
    return {lit_if(engine::init_peak_lock && lock_setting(line, track_lock::kPeak), "P+", line.text)};
}

Field instrument_name(const TrackLine& line) {
    const int instrument = tracks.event_table[line.track].instrument;
    const std::string_view stored = instrument == 0 ? "" : songdata.instrument_names[instrument].view();
    const std::string name = base::DeleteChar(base::substring(stored, 2, kNameWidth), '~');
    // Six characters, the separator in place of the seventh, and the rest from the eighth. A short
    // or empty name is padded, so the separator stays in line.
    return {{base::PadStrRight(base::substring(name, 1, kNameSeparatorPos - 1), kNameSeparatorPos - 1), line.text},
            {{glyph::kNameSeparator}, colors.debug_info_border},
            {base::substring(name, kNameSeparatorPos + 1), line.text}};
}

Field instrument_number(const TrackLine& line) {
    const int instrument = tracks.event_table[line.track].instrument;
    if (instrument == 0) return {};
    return {{'i' + byte2hex(instrument), line.text}};
}

Field note(const TrackLine& line) {
    const int value = tracks.event_table[line.track].note;
    // The note may carry a released mark, which has to come off before it is tested and named; the
    // untouched value then decides on the key-off sign.
    const int played = engine::without_released_mark(value);
    if (!engine::is_note(played)) return {};
    return {{workspace::note_names(played) + (engine::is_released(value) ? glyph::kKeyOff : ' '), line.text}};
}

Field first_effect(const TrackLine& line) { return effect(line, 1, 2); }

Field second_effect(const TrackLine& line) { return effect(line, 2, 1); }

Field frequency(const TrackLine& line) {
    if (engine::is_4op_first_track(line.track)) return {};
    const engine::Frequency output = tracks.output_freq_table[line.track];
    return {{byte2hex(output.high_byte()) + byte2hex(output.low_byte()), line.text}};
}

Field connection_and_carrier(const TrackLine& line) {
    // Such a drum has one operator, whose values modulator and modulator_level show; carrier_level
    // stays blank too.
    if (engine::is_single_operator_drum(line.track)) return {};
    const engine::tFM_PARAMETER_TABLE& voice = tracks.fm_param_table[line.track];
    // With connection 0 the modulator shapes the carrier, with 1 both are heard side by side. "FM
    // ", a digit and a blank are 5 characters, 20 with the carrier's 15.
    return {{(voice.connection == 0 ? "FM " : "AM ") + hex_digit(voice.feedback) + ' ', line.text},
            {operator_text(voice.carrier), line.carrier}};
}

Field modulator(const TrackLine& line) {
    return {{operator_text(tracks.fm_param_table[line.track].modulator), line.modulator}};
}

Field carrier_level(const TrackLine& line) {
    if (engine::is_single_operator_drum(line.track)) return {};
    return {{byte2hex(tracks.carrier_output_level[line.track]), line.carrier}};
}

Field modulator_level(const TrackLine& line) {
    return {{byte2hex(tracks.modulator_output_level[line.track]), line.modulator}};
}

Field fmreg_macro(const TrackLine& line) {
    const engine::MacroState& state = tracks.channel_macro_state[line.track];
    if (state.fmreg_ins == 0) return {};
    const engine::tREGISTER_TABLE& table = songdata.fmreg_tables[state.fmreg_ins];
    if (table.length == 0) return {};

    const int position = state.fmreg_pos;
    const std::string place = macro_position(position, table.length) + ':';
    if (position == engine::kMacroParked) return {{place + glyph::kDot + glyph::kDot, line.text}};

    const Span key_off = key_off_mark(line, position, table.keyoff_pos);
    const Span finished = lit_if(position == engine::kMacroFinished, {glyph::kCheck}, line.text);
    // Without a row there is nothing to look up in rows. The five blanks stand for duration, gap,
    // trigger and slide, 2 + 1 + 1 + 1, so the two marks do not shift.
    if (!is_macro_row(position)) return {{place + "     ", line.text}, key_off, finished};

    const engine::tREGISTER_TABLE_DEF& row = table.rows[position];
    return {{place + byte2hex(row.duration) + ' ' + workspace::trigger_glyph(row), line.text},
            slide_mark(line, row.freq_slide),
            key_off,
            finished};
}

Field arpeggio_macro(const TrackLine& line) {
    const engine::MacroState& state = tracks.channel_macro_state[line.track];
    if (state.arp_table == 0) return {};
    const engine::tARPEGGIO_TABLE& table = engine::macro_slot(state.arp_table).arpeggio;
    return {slot_and_position(line, state.arp_table, state.arp_pos, table.length),
            key_off_mark(line, state.arp_pos, table.keyoff_pos)};
}

Field vibrato_macro(const TrackLine& line) {
    const engine::MacroState& state = tracks.channel_macro_state[line.track];
    if (state.vib_table == 0) return {};
    const engine::tVIBRATO_TABLE& table = engine::macro_slot(state.vib_table).vibrato;
    // The position is checked first, as one outside the rows must not index data; a blank keeps
    // the slide's place.
    return {slot_and_position(line, state.vib_table, state.vib_pos, table.length),
            is_macro_row(state.vib_pos) ? slide_mark(line, table.data[state.vib_pos]) : Span{" ", line.text},
            key_off_mark(line, state.vib_pos, table.keyoff_pos)};
}

}  // namespace tools::monitor
