/*
 * Turns keys into changes of the tracks' on/off flags. Single toggles go through toggle_track and
 * changes to the whole song through switch_all_tracks, and both end in switch_track, which also
 * resets a channel that goes silent. handle_track_key redraws the markers after any key that it
 * accepts; toggle_track does not draw them itself.
 */
#include "workspace/track_switches.hpp"

#include <string>

#include "base/strings.hpp"
#include "engine/track_layout.hpp"
#include "engine/voice.hpp"
#include "ui/dialog.hpp"
#include "ui/keyboard.hpp"
#include "workspace/recorder_state.hpp"
#include "workspace/views/pattern_view.hpp"

namespace workspace {
namespace {

using namespace engine;
using namespace ui;

// The button that the dialog opens on, counted from 1. It is kept between calls, so the dialog
// comes back to the last choice.
int track_toggle_choice = 1;

void switch_track(int track, bool on) {
    tracks.channel_on[track] = on;
    if (!on) reset_channel(track);
}

template <class IsOn>
void switch_all_tracks(IsOn is_on) {
    for (int track = 1; track <= songdata.nm_tracks; ++track) switch_track(track, is_on(track));
}

// A track that the song does not have gets no hotkey, and so cannot be chosen.
std::string track_button(int track) {
    constexpr std::string_view kDrums[] = {"~B~D", "~S~D", "~T~T", "T~C~", "~H~H"};
    const std::string number = base::Num2Str(track);
    // The tildes enclose the hotkey. For a melodic track it is the second digit, so track 12
    // becomes "1~2~". This relies on numbers of two digits, which holds because the buttons start
    // at the tenth track.
    const std::string label = percussion_mode && track >= kBassDrumTrack
                                  ? number + ' ' + std::string(kDrums[track - kBassDrumTrack])
                                  : std::string{number[0], '~', number[1], '~'};
    return (track <= songdata.nm_tracks ? label : base::DeleteChar(label, '~')) + '$';
}

void toggle_high_track() {
    // No question is asked if the tenth track is in view, if Shift is held, or if the song has no
    // track beyond it.
    const bool visible = first_visible_track <= kTenthTrack && kTenthTrack <= last_visible_track();
    if (visible || !high_track_is_ambiguous()) return toggle_track(kTenthTrack);
    ask_track_to_toggle();
}

bool toggle_track_by_digit(Key key) {
    // The range may hold codes of other keys; those that produce a character are turned away here.
    if (key < kAlt1 || key > kAlt9 || character_of(key) != 0) return false;
    const int digit = (key - kAlt1) / (kAlt2 - kAlt1) + 1;
    // Alt+3 toggles track 3, and with Shift track 13. The key counts as handled even if the song
    // lacks that track.
    toggle_track(shift_pressed() ? kTenthTrack + digit : digit);
    return true;
}

}  // namespace

void toggle_track(int track) {
    if (track > songdata.nm_tracks) return;
    const bool on = !tracks.channel_on[track];
    switch_track(track, on);
    // The partner takes this track's new state instead of flipping its own, so a pair that had
    // come apart is brought together.
    if (in_4op_pair(track)) switch_track(partner_track(track), on);
}

bool high_track_is_ambiguous() { return songdata.nm_tracks > kTenthTrack && !shift_pressed(); }

void ask_track_to_toggle() {
    std::string buttons;
    for (int track = kTenthTrack; track <= kTracks; ++track) buttons += track_button(track);
    const DialogResult result = Dialog("USE CURSOR KEYS OR DiRECTLY PRESS HOTKEY TO TOGGLE TRACK ON/OFF$", buttons,
                                       " TRACK ON/OFF ", track_toggle_choice);
    track_toggle_choice = result.button;
    if (!result.cancelled()) toggle_track(kTenthTrack + result.button - 1);
}

void solo_cursor_track() {
    switch_all_tracks([solo = cursor_track()](int track) { return track == solo || track == partner_track(solo); });
}

bool handle_track_key(Key key) {
    switch (key) {
    case kAlt0: toggle_high_track(); break;
    case kAltS:
        // The key is still used up while the recorder is on; it just changes no track.
        if (!note_recorder) solo_cursor_track();
        break;
    case kAltR: switch_all_tracks([](int) { return true; }); break;
    case kStar:
    case kNumStar: switch_all_tracks([](int track) { return !tracks.channel_on[track]; }); break;
    default:
        if (!toggle_track_by_digit(key)) return false;
    }
    draw_track_markers();
    return true;
}

}  // namespace workspace
