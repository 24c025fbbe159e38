// Playing an instrument on the piano keys. An audition pauses the song, borrows the chip and the engine's tracks, and
// gives all of it back. Each track holds its instrument as a line of the song would, and the macros keep running from
// the song's tables, so the instrument sounds as it will in the song. To play an instrument or macros that are not the
// song's, lend them a place there with `base::ScopedValue` for as long as the audition lasts.
#pragma once

#include <optional>

#include "base/array1.hpp"
#include "base/scope.hpp"
#include "engine/instrument_pairs.hpp"
#include "engine/playback.hpp"
#include "engine/tracks.hpp"
#include "ui/keys.hpp"

namespace workspace {

// Which operators are heard. 1 and 2 are the modulator and the carrier of an instrument, or of a pair's second one;
// 3 and 4 are those of the pair's first.
using OperatorSwitches = base::Array1<bool, 4>;
inline constexpr OperatorSwitches kAllOperators{true, true, true, true};

enum class Macros { off, on };

// Two operators of a voice, and the place in the song that they stand in.
struct VoiceHalf {
    engine::tZENKOVRA_INS instrument{};
    int number = 0;  // the song's instrument that the track holds
    Macros macros = Macros::on;
};

// A pair sounds with four operators if the song has tracks for that, more than one of its operators is on, and it is
// not played as a drum.
struct Voice {
    VoiceHalf played;                // the instrument, or a pair's second
    std::optional<VoiceHalf> first;  // a pair's first
    OperatorSwitches operator_enabled = kAllOperators;
};

// The pair if one is given, else the instrument, as the song has it now.
Voice song_voice(int instrument, std::optional<engine::InstrumentPair> pair, Macros with_macros,
                 const OperatorSwitches& operator_enabled = kAllOperators);

// Neither registers nor a macro: there is nothing to hear.
bool is_empty_instrument(const engine::tZENKOVRA_INS& instrument, const engine::tREGISTER_TABLE& macro);

// A piano key within the range of notes, with no modifier held. Nothing else starts a note.
bool starts_audition(ui::Key key);

// A whole audition: plays until the piano keys and Ctrl are up. It returns at once if the key starts none.
void audition(ui::Key key, const Voice& voice);

// The same for one of the song's instruments, or for the pair if one is given. An empty one is not played.
void INSTRUMENT_test(ui::Key key, int instrument, std::optional<engine::InstrumentPair> pair, Macros with_macros,
                     const OperatorSwitches& operator_enabled = kAllOperators);

// Makes an edit of the current instrument heard in the channels that hold it.
void reapply_current_instrument();

// Holds the chip, set up for one voice, from its making to its end. Only one can exist at a time.
class [[nodiscard]] Audition {
public:
    enum class Kind {
        // For one bout of playing. A key that is let go under Alt loops the key-off part of its macros.
        test,
        // Lasts while an editor reads other keys, so Ctrl keeps its hotkeys and `get_4op_pair` its answer. It ends
        // in silence. The editor may fill `engine::tracks.keyoff_loop`.
        preview,
    };

    Audition(const Voice& voice, Kind kind);
    ~Audition();
    Audition(const Audition&) = delete;
    Audition& operator=(const Audition&) = delete;

    // Plays from this key until no piano key is down; returns at once if it starts no audition. The voice may have
    // been edited since the set-up, but another instrument or other operators need a new Audition.
    void play(ui::Key key, const Voice& voice);

private:
    void set_up_chip() const;
    int free_track() const;
    void play_drum(ui::Scan key, const Voice& voice) const;
    bool follow_piano_keys(const Voice& voice);
    void output_note(int note, int track, const Voice& voice) const;

    Kind kind_;
    bool four_operators_;
    engine::PerTrack<ui::Scan> audition_voices_{};  // the piano key that sounds on each track

    base::ScopedValue<bool> hotkeys_locked_;
    base::ScopedValue<bool> replay_forbidden_;
    base::ScopedValue<engine::tPLAY_STATUS> play_status_;
    int saved_4op_flags_;
    bool saved_volume_scaling_;
    engine::TrackState saved_tracks_;
};

}  // namespace workspace
