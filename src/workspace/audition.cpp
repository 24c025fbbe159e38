#include "workspace/audition.hpp"

#include <algorithm>

#include "base/bytes.hpp"
#include "base/trace.hpp"
#include "engine/clock.hpp"
#include "engine/macros.hpp"
#include "engine/register_map.hpp"
#include "engine/track_layout.hpp"
#include "engine/voice.hpp"
#include "engine/volume.hpp"
#include "ui/display.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/instrument_pair.hpp"
#include "workspace/piano.hpp"
#include "workspace/views/pattern_view.hpp"

namespace workspace {
namespace {

using namespace engine;

// Each half of a voice is named by its modulator; its carrier has the next number.
constexpr int kPlayedOperators = 1;
constexpr int kFirstOperators = 3;

bool single_operator_selected(const Voice& voice) {
    return std::count(voice.operator_enabled.begin(), voice.operator_enabled.end(), true) == 1;
}

bool is_drum(const Voice& voice) {
    const int drum = voice.played.instrument.perc_voice;
    return percussion_mode && drum >= kBassDrum && drum <= kHiHat;
}

bool has_four_operators(const Voice& voice) {
    return voice.first && songdata.track_4op_flags != 0 && !single_operator_selected(voice) && !is_drum(voice);
}

constexpr int drum_track(int drum) { return kBassDrumTrack + drum - kBassDrum; }

bool is_empty_instrument(int instrument) {
    return workspace::is_empty_instrument(songdata.instruments[instrument], songdata.fmreg_tables[instrument]);
}

// The held keys do the playing, so what they queue is of no use to anybody.
void idle() {
    ui::idle_step();
    ui::keyboard_reset_buffer();
}

// As a line of the song does, so that the macros find the instrument in the track: the first row of one without
// envelopes strikes the note again, and a note that a macro strikes or moves keeps the instrument's fine tune.
void take_instrument(const VoiceHalf& half, int track) {
    tracks.voice_table[track] = tracks.event_table[track].instrument = half.number;
}

void start_macros(const VoiceHalf& half, int note, Frequency freq, int track) {
    start_channel_macros(track, note, half.macros == Macros::on ? half.number : 0, freq);
}

// A part of a voice as it goes into one channel.
struct Patch {
    VoiceHalf half;
    int modulator;  // its number among the voice's operators
};

Patch keyed_patch(const Voice& voice) {
    if (!single_operator_selected(voice)) return {voice.played, kPlayedOperators};

    const bool of_played = voice.operator_enabled[kPlayedOperators] || voice.operator_enabled[kPlayedOperators + 1];
    Patch patch =
        of_played ? Patch{voice.played, kPlayedOperators} : Patch{voice.first.value_or(voice.played), kFirstOperators};
    // Only the additive connection takes a lone modulator to the output.
    fm::kConnection.set(patch.half.instrument.fm_data.feedback_connection, 1);
    return patch;
}

void load_patch(const Patch& patch, const OperatorSwitches& enabled, int track) {
    take_instrument(patch.half, track);  // first, for its connection decides which levels are volumes
    set_channel_fm_data(patch.half.instrument, track);
    const Levels levels = tracks.volume_table[track];
    set_channel_volume(enabled[patch.modulator] ? levels.modulator : kSilentLevel,
                       enabled[patch.modulator + 1] ? levels.carrier : kSilentLevel, track);
}

// Cymbal and hi-hat share their chip channels with tom-tom and snare drum.
void load_drum_partner(const tZENKOVRA_INS& instrument) {
    if (instrument.perc_voice == kTopCymbal) set_channel_fm_data(instrument, kTomTomTrack);
    if (instrument.perc_voice == kHiHat) set_channel_fm_data(instrument, kSnareDrumTrack);
}

}  // namespace

Voice song_voice(int instrument, std::optional<InstrumentPair> pair, Macros with_macros,
                 const OperatorSwitches& operator_enabled) {
    const auto half = [with_macros](int number) {
        return VoiceHalf{songdata.instruments[number], number, with_macros};
    };
    if (!pair) return {half(instrument), std::nullopt, operator_enabled};
    return {half(pair->second), half(pair->first), operator_enabled};
}

bool is_empty_instrument(const tZENKOVRA_INS& instrument, const tREGISTER_TABLE& macro) {
    return instrument == tZENKOVRA_INS{} && base::is_data_empty(macro);
}

bool starts_audition(ui::Key key) { return !ui::modifier_pressed() && piano_note(ui::scan_code_of(key)); }

void audition(ui::Key key, const Voice& voice) {
    if (!starts_audition(key)) return;
    Audition audition(voice, Audition::Kind::test);
    audition.play(key, voice);
    while (ui::ctrl_pressed()) idle();
}

void INSTRUMENT_test(ui::Key key, int instrument, std::optional<InstrumentPair> pair, Macros with_macros,
                     const OperatorSwitches& operator_enabled) {
    base::trace("ZNKVEXT4:INSTRUMENT_test");
    const Voice voice = song_voice(instrument, pair, with_macros, operator_enabled);
    if (is_empty_instrument(pair ? pair->second : instrument)) return;
    if (pair && has_four_operators(voice) && is_empty_instrument(pair->first)) return;
    audition(key, voice);
}

void reapply_current_instrument() {
    if (play_status != isPlaying) reset_player();
    if (const auto pair = get_4op_pair_unchecked()) {
        reload_instrument(pair->second);
        reload_instrument(pair->first);
    } else {
        reload_instrument(instrument_list_pos);
    }
}

Audition::Audition(const Voice& voice, Kind kind)
    : kind_(kind),
      four_operators_(has_four_operators(voice)),
      hotkeys_locked_(ctrl_hotkeys_locked, kind == Kind::test),
      replay_forbidden_(replay_forbidden, true),
      play_status_(play_status, play_status == isStopped ? isStopped : isPaused),
      saved_4op_flags_(songdata.track_4op_flags),
      saved_volume_scaling_(volume_scaling),
      saved_tracks_(tracks) {
    draw_track_markers();
    instrument_test_active = true;

    // The instrument is to sound as it is, whatever the song has done to the tracks.
    volume_scaling = false;
    tracks.channel_on.fill(true);
    tracks.pan_lock.fill(false);
    tracks.volume_lock.fill(false);
    tracks.peak_lock.fill(false);
    tracks.keyoff_loop.fill(false);
    set_up_chip();

    macro_speedup = songdata.macro_speedup;
    if (play_status == isStopped) update_timer(songdata.tempo);
}

Audition::~Audition() {
    for (int track = 1; track <= kTracks; ++track) key_off(track);

    songdata.track_4op_flags = saved_4op_flags_;
    volume_scaling = saved_volume_scaling_;
    const bool may_ring = kind_ == Kind::test && play_status_.saved() != isPlaying;
    restore_tracks(saved_tracks_, may_ring ? Leftovers::ring_out : Leftovers::silence);
    instrument_test_active = false;
    if (kind_ == Kind::test) ui::keyboard_reset_buffer();
}

void Audition::set_up_chip() const {
    const int track_pairs = four_operators_ ? kAllTrackPairs : 0;
    // The editor behind a preview must go on seeing a song with pairs, so the notes keep off their tracks instead.
    if (four_operators_ || kind_ == Kind::test) songdata.track_4op_flags = track_pairs;
    reset_player();
    tracks.channel_macro_state = {};  // those of a paused song would play along
    opl_write_bank2(reg::kFourOpPairs, track_pairs);
    key_off(kSnareDrumTrack);
    key_off(kTomTomTrack);
    apply_current_depths();
}

void Audition::play(ui::Key key, const Voice& voice) {
    if (!starts_audition(key)) return;
    if (is_drum(voice)) return play_drum(ui::scan_code_of(key), voice);
    while (follow_piano_keys(voice)) idle();
}

void Audition::play_drum(ui::Scan key, const Voice& voice) const {
    output_note(*piano_note(key), drum_track(voice.played.instrument.perc_voice), voice);
    while (ui::key_is_down(key)) idle();
}

// Strikes the keys that went down and releases those that came up. Says whether any is still down.
bool Audition::follow_piano_keys(const Voice& voice) {
    bool any_down = false;
    for (const ui::Scan key : piano_keys) {
        const bool down = ui::key_is_down(key);
        const auto sounding = std::find(audition_voices_.begin(), audition_voices_.end(), key);
        any_down |= down;

        if (down && sounding == audition_voices_.end()) {
            const auto note = piano_note(key);
            const int track = free_track();
            if (!note || track == 0) continue;
            audition_voices_[track] = key;
            output_note(*note, track, voice);
        } else if (!down && sounding != audition_voices_.end()) {
            const int track = static_cast<int>(sounding - audition_voices_.begin()) + 1;
            audition_voices_[track] = ui::Scan::none;
            key_off(track);
            if (kind_ == Kind::test && ui::alt_pressed()) tracks.keyoff_loop[track] = true;
        }
    }
    return any_down;
}

// 0 when all are taken.
int Audition::free_track() const {
    const int last_track = percussion_mode ? kBassDrumTrack - 1 : kMelodicTracks;
    for (int track = 1; track <= last_track; ++track) {
        const bool suits = in_4op_pair(track) == four_operators_ && keyed_track(track) == track;
        if (suits && audition_voices_[track] == ui::Scan::none) return track;
    }
    return 0;
}

void Audition::output_note(int note, int track, const Voice& voice) const {
    const Patch patch = keyed_patch(voice);
    load_patch(patch, voice.operator_enabled, track);
    if (is_drum(voice)) load_drum_partner(patch.half.instrument);
    if (four_operators_) load_patch({*voice.first, kFirstOperators}, voice.operator_enabled, partner_track(track));

    const Frequency freq = note_to_freq(note - 1).keyed_on() + voice.played.instrument.fine_tune;
    tracks.event_table[track].note = note;
    tracks.freq_table[track] = tracks.output_freq_table[track] = freq;
    clear_keyon_register(track);
    set_channel_freq(track, freq);

    start_macros(patch.half, note, freq, track);
    if (four_operators_) start_macros(*voice.first, note, freq, partner_track(track));
}

}  // namespace workspace
