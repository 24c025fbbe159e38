/*
 * Carries out the running effect of each column at three paces: on every tick, once a line and on
 * every fourth tick. kBehaviours lists the steps that an effect takes at each pace, and
 * kBehaviourByCode turns that list into an array indexed by the effect's code. The entry points at
 * the end choose a pace, and run calls the steps for the columns of a track. Steps keep their
 * phase and counters in the ColumnState, while the countdowns for delaying and cutting notes stand
 * in `tracks`.
 */
#include "engine/replay/running_effects.hpp"

#include <algorithm>
#include <array>

#include "base/rounding.hpp"
#include "base/scope.hpp"
#include "engine/current_song.hpp"
#include "engine/replay/slides.hpp"
#include "engine/replay/wave_table.hpp"
#include "engine/voice.hpp"
#include "engine/volume.hpp"

namespace engine {
namespace {

// Pitch

void slide_up(int track, ColumnState& column) { portamento_up(kHighestPitch, column.effect.param, track); }
void slide_down(int track, ColumnState& column) { portamento_down(kLowestPitch, column.effect.param, track); }
// These effects slide the volume as well, and volume_slide reads its amounts from the parameter.
// The pitch therefore takes its speed from slide_speed.
void slide_on_up(int track, ColumnState& column) { portamento_up(kHighestPitch, column.slide_speed, track); }
void slide_on_down(int track, ColumnState& column) { portamento_down(kLowestPitch, column.slide_speed, track); }

void tone_portamento(int track, ColumnState& column) {
    // The target serves as the limit of the slide in either direction. The pitch is read once,
    // before both tests, so a step down can't be followed by a step up in the same call, and
    // nothing happens once the target is reached.
    const auto [target, amount] = column.porta_state;
    const Frequency pitch = tracks.freq_table[track].pitch();
    if (pitch > target) portamento_down(target, amount, track);
    if (pitch < target) portamento_up(target, amount, track);
}

void arpeggio(int track, ColumnState& column) {
    ArpeggioState& state = column.arpeggio_state;
    // With note 48, tones 0, 4 and 7 and `due` at 1, three calls play 52, 55 and 48.
    // end_periodic_effects relies on `due` pointing to the tone after the one that sounds.
    const int note = state.note + state.tones[state.due];
    state.due = (state.due + 1) % std::ssize(state.tones);
    set_freq_and_vibrato_base(track, tuned_note(note, tracks.event_table[track].instrument));
}

// Only the table entry is put back at the end of the step; the shifted pitch goes on sounding
// until the next one. That is why the command that turns vibrato off has to set the pitch again.
void step_vibrato(int track, WaveState& state) {
    const base::ScopedValue centre(tracks.freq_table[track]);  // each step deviates from the note afresh
    const auto [amount, upwards] = calc_vibtrem_shift(state);
    upwards ? portamento_up(kHighestPitch, amount, track) : portamento_down(kLowestPitch, amount, track);
}

void vibrato(int track, ColumnState& column) {
    // This and fine_vibrato test the same flag in opposite ways. An effect that lists both, one
    // per tick and one per line, thus moves at just one of the two paces.
    if (!column.vibrato_state.fine) step_vibrato(track, column.vibrato_state);
}

void fine_vibrato(int track, ColumnState& column) {
    if (column.vibrato_state.fine) step_vibrato(track, column.vibrato_state);
}

// Volume

void volume_slide(int track, ColumnState& column) {
    // Raising wins when both halves are given: 3 in x and 2 in y raise the volume by 3, and the 2
    // is ignored.
    if (column.effect.x() != 0) {
        raise_volume(column.effect.x(), track);
    } else if (column.effect.y() != 0) {
        lower_volume(column.effect.y(), track);
    }
}

void louder(int track, ColumnState& column) {
    if (column.effect.param != 0) raise_volume(column.effect.param, track);
}

void softer(int track, ColumnState& column) {
    if (column.effect.param != 0) lower_volume(column.effect.param, track);
}

// Global slides carry their direction in the sign, where those of a single track call one of two
// functions.
void all_louder(int, ColumnState& column) { global_volume_slide(column.effect.param); }
void all_softer(int, ColumnState& column) { global_volume_slide(-column.effect.param); }

void step_tremolo(int track, WaveState& state) {
    // As with vibrato, the stored levels come back after the step, so the swings don't add up and
    // end_tremolo can return to them.
    const base::ScopedValue centre(tracks.volume_table[track]);
    const auto [amount, upwards] = calc_vibtrem_shift(state);
    upwards ? raise_volume(amount, track) : lower_volume(amount, track);
}

void tremolo(int track, ColumnState& column) {
    if (!column.tremolo_state.fine) step_tremolo(track, column.tremolo_state);
}

void fine_tremolo(int track, ColumnState& column) {
    if (column.tremolo_state.fine) step_tremolo(track, column.tremolo_state);
}

// The counter is positive while the track sounds and negative while it is silent. With 2 ticks on
// and 1 off, it goes from 1 to 2, then the track is silenced and it becomes -1, and the next tick
// restores the saved levels and sets it to 1 again. The saved levels are needed because the
// silencing overwrites the current ones.
void tremor(int track, ColumnState& column) {
    auto& [counter, saved] = column.tremor_state;
    const int ticks_on = column.effect.x();
    const int ticks_off = column.effect.y();
    if (counter >= ticks_on) {
        lower_volume(kSilentLevel, track);
        counter = -1;
    } else if (counter <= -ticks_off) {
        set_channel_volume(saved.modulator, saved.carrier, track);
        counter = 1;
    } else {
        // Moves away from 0 on either side, so the sign keeps telling which part is being counted.
        counter += counter >= 0 ? 1 : -1;
    }
}

// The key

void strike_last_note(int track) {
    // Reads the remembered event and not the pattern, so it also finds a note that hold_note_back
    // only noted there.
    const tCHUNK& event = tracks.event_table[track];
    output_channel_note(event.note, event.instrument, track, {.restart_macros = true, .restart_keyon = true});
}

// The count starts again from 0, not from 1, so the strikes come a tick further apart than the interval says.
bool retrigger_is_due(ColumnState& column, int interval) {
    // With an interval of 3 the calls see 0, 1, 2 and 3, and the fourth is due. An interval of 0
    // is due on every call.
    const bool due = column.retrig_count >= interval;
    column.retrig_count = due ? 0 : column.retrig_count + 1;
    return due;
}

void retrigger(int track, ColumnState& column) {
    if (retrigger_is_due(column, column.effect.param)) strike_last_note(track);
}

int get_output_level(int track) {
    // Levels count downwards from full volume, so they are subtracted to get a loudness. With an
    // additive voice both operators are heard and their mean is used, with halves going to the
    // even number: 10 and 13 give 11.5, which becomes 12.
    const Levels levels = tracks.volume_table[track];
    if (!is_additive(track)) return kFullVolume - levels.carrier;
    return kFullVolume - base::round_half_even((levels.carrier + levels.modulator) / 2.0);
}

// The y of Qxy: bit 3 says louder rather than softer, and the rest by how much.
void change_retrigger_volume(int change, int track) {
    constexpr base::BitField kLouder{3, 1}, kSize{0, 3};
    constexpr int kByHalfAgain = 6, kByTwo = 7;
    const bool is_louder = kLouder.get(change) != 0;
    const int size = kSize.get(change);
    // A size of 0 leaves the volume alone, whichever direction bit 3 gives.
    if (size == 0) return;

    // Sizes 1 to 5 stand for 1, 2, 4, 8 and 16 steps. A y of 12 is binary 1100, which means louder
    // with size 4, so the volume rises by 8.
    int amount = 1 << (size - 1);
    if (size == kByHalfAgain || size == kByTwo) {
        const double factor = size == kByTwo ? 2 : 1.5;
        const int volume = get_output_level(track);
        // The two largest sizes scale the present volume, but raise_volume and lower_volume want a
        // distance. From 40, softer by half again gives 26.67, rounded to 27, and so an amount of
        // 13; louder gives 60 and an amount of 20.
        amount = std::abs(base::round_half_even(is_louder ? volume * factor : volume / factor) - volume);
    }
    is_louder ? raise_volume(amount, track) : lower_volume(amount, track);
}

void multi_retrigger(int track, ColumnState& column) {
    // The volume changes only on the ticks that strike. In between, the call does no more than
    // count.
    if (!retrigger_is_due(column, column.effect.x())) return;
    change_retrigger_volume(column.effect.y(), track);
    strike_last_note(track);
}

bool runs_out(std::optional<int>& ticks) {
    // An unset count never runs out. One that starts at 2 is let through at 2 and at 1 and runs
    // out on the third call; one that starts at 0 does so on the first.
    if (!ticks || (*ticks)-- > 0) return false;
    // Leaves the count unset, so the strike or the cut happens once although the effect may go on
    // running.
    ticks.reset();
    return true;
}

void note_delay(int track, ColumnState&) {
    // Strikes the note that play_note held back when the line began.
    if (runs_out(tracks.note_delay_count[track])) strike_last_note(track);
}

void note_cut(int track, ColumnState&) {
    if (runs_out(tracks.note_stop_count[track])) key_off(track);
}

// What each running effect does at each pace, in order.

using Step = void (*)(int track, ColumnState& column);
using Steps = std::array<Step, 2>;

// The steps of one effect, by pace. Places left out of a row are null, and run passes over them.
// The order within a pace counts: the volume slide listed before tone_portamento is also done
// before it.
struct Behaviour {
    Effect effect{};
    Steps tick{};
    Steps line{};
    Steps fourth_tick{};
};

using E = Effect;
using E2 = Extended2;

// clang-format off
constexpr Behaviour kBehaviours[] = {
    // effect                                    every tick                       once a line          every fourth tick
    {kRunningArpeggio,                           {arpeggio}},
    {E::slide_up,                                {slide_up}},
    {E::slide_down,                              {slide_down}},
    {E::tone_portamento,                         {tone_portamento}},
    {E::vibrato,                                 {vibrato},                       {fine_vibrato}},
    {E::tone_portamento_volume_slide,            {volume_slide, tone_portamento}},
    {E::vibrato_volume_slide,                    {volume_slide, vibrato},         {fine_vibrato}},
    {E::fine_slide_up,                           {},                              {slide_up}},
    {E::fine_slide_down,                         {},                              {slide_down}},
    {E::volume_slide,                            {volume_slide}},
    {E::tone_portamento_fine_volume_slide,       {tone_portamento},               {volume_slide}},
    {E::vibrato_fine_volume_slide,               {vibrato},                       {volume_slide, fine_vibrato}},
    {E::fine_volume_slide,                       {},                              {volume_slide}},
    {E::retrigger,                               {retrigger}},
    {E::tremolo,                                 {tremolo},                       {fine_tremolo}},
    {E::tremor,                                  {tremor}},
    {E::arpeggio_volume_slide,                   {volume_slide, arpeggio}},
    {E::arpeggio_fine_volume_slide,              {arpeggio},                      {volume_slide}},
    {E::multi_retrigger,                         {multi_retrigger}},
    {E::slide_up_volume_slide,                   {slide_on_up, volume_slide}},
    {E::slide_down_volume_slide,                 {slide_on_down, volume_slide}},
    {E::fine_slide_up_volume_slide,              {volume_slide},                  {slide_on_up}},
    {E::fine_slide_down_volume_slide,            {volume_slide},                  {slide_on_down}},
    {E::slide_up_fine_volume_slide,              {slide_on_up},                   {volume_slide}},
    {E::slide_down_fine_volume_slide,            {slide_on_down},                 {volume_slide}},
    {E::fine_slide_up_fine_volume_slide,         {},                              {slide_on_up, volume_slide}},
    {E::fine_slide_down_fine_volume_slide,       {},                              {slide_on_down, volume_slide}},
    {E::extra_fine_arpeggio,                     {},                              {},                  {arpeggio}},
    {E::extra_fine_vibrato,                      {},                              {},                  {vibrato}},
    {E::extra_fine_tremolo,                      {},                              {},                  {tremolo}},
    {running(E2::note_delay),                    {note_delay}},
    {running(E2::note_cut),                      {note_cut}},
    {running(E2::global_volume_up),              {all_louder}},
    {running(E2::global_volume_down),            {all_softer}},
    {running(E2::fine_global_volume_up),         {},                              {all_louder}},
    {running(E2::fine_global_volume_down),       {},                              {all_softer}},
    {running(E2::extra_fine_global_volume_up),   {},                              {},                  {all_louder}},
    {running(E2::extra_fine_global_volume_down), {},                              {},                  {all_softer}},
    {running(E2::extra_fine_volume_up),          {},                              {},                  {louder}},
    {running(E2::extra_fine_volume_down),        {},                              {},                  {softer}},
    {running(E2::extra_fine_slide_up),           {},                              {},                  {slide_up}},
    {running(E2::extra_fine_slide_down),         {},                              {},                  {slide_down}},
};
// clang-format on

constexpr auto kBehaviourByCode = [] {
    // There is an entry for every code that fits in a byte. Codes without a row keep empty steps,
    // so a column with such an effect simply does nothing. If two rows had the same code, the
    // later one would replace the earlier.
    std::array<Behaviour, 256> table{};
    for (const Behaviour& behaviour : kBehaviours) table[static_cast<int>(behaviour.effect)] = behaviour;
    return table;
}();

// The member pointer selects the pace, which lets one loop serve all three entry points.
void run(Steps Behaviour::*pace, int track) {
    for (ColumnState& column : tracks.columns[track]) {
        // The list of steps is fixed before the first of them is called, so a step that changed
        // the column's effect would not alter what runs in this call.
        for (const Step step : kBehaviourByCode[static_cast<int>(column.effect.effect)].*pace) {
            if (step) step(track, column);
        }
    }
}

}  // namespace

void tick_effects() {
    for (int track = 1; track <= songdata.nm_tracks; ++track) run(&Behaviour::tick, track);
}

// Takes a single track because finish_event calls it right after that track's note, whereas the
// other two go over all tracks of the song.
void row_fine_effects(int track) { run(&Behaviour::line, track); }

// Does one step for each track and counts no ticks itself, so keeping the pace is up to the
// caller.
void extra_fine_effects() {
    for (int track = 1; track <= songdata.nm_tracks; ++track) run(&Behaviour::fourth_tick, track);
}

}  // namespace engine
