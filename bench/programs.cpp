// The two programs on the real back end, with a real sound server and the tracker's window on a real display. Of one
// core, the tracker and the server together should take under 1% while the tracker is idle, and under 6% while it
// traces the demo, in 40 MB; the player under 6% with its server, in 30 MB. Whatever the musician does while a song
// plays, the audio callback should not wait more than 5 ms for the processor. A note played on the keyboard should be
// heard within 15 ms. A busy machine spoils all of these but the memory; but with twice as many busy loops as there are
// processors, the song should still have at most one dropout in the 20 s recorded from the sink. Each figure is that
// of the sound server that ZENKOVRA_SOUND_SERVER chooses, as every row says.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "drive/songs.hpp"
#include "drive/sound_server.hpp"
#include "drive/temp_directory.hpp"
#include "formats/module.hpp"
#include "programs/load.hpp"
#include "programs/measure.hpp"

namespace {

using namespace bench;
using namespace drive;
using namespace engine;

constexpr char kDemo[] = PROJECT_ROOT "/examples/demo.q9m";
constexpr int kSecondsWatched = 10;
constexpr int kRepetitions = 5;

// The targets are for the default layout.
const std::vector<std::string> kDefaultLayout;
const std::vector<std::string> kLargestLayout{"/cfg:screen_mode=2"};

// The song is the only one in the working directory, and so the last entry of the file selector.
const Steps kLoadAndPlay{
    {"", "STOPPED"},
    {"F3", "1 FiLES FOUND"},
    {"End Enter", "[song    ]", 1000},
    {"F5", "PLAYiNG"},
};

const Steps kLoad{{"F3", "1 FiLES FOUND"}, {"End Enter", "STOPPED"}, {"F5", "PLAYiNG"}};

// Every figure is that of one sound server, which the context and each row name.
const std::string& sound_server() {
    static const std::string name = [] {
        try {
            return std::string(drive::SoundServer::name_of(drive::SoundServer::chosen()));
        } catch (const std::invalid_argument& error) {
            std::fprintf(stderr, "%s\n", error.what());
            std::exit(EXIT_FAILURE);
        }
    }();
    return name;
}
const bool server_named = (benchmark::AddCustomContext("sound_server", sound_server()), true);

void report(benchmark::State& state, const std::function<std::optional<Cost>()>& measure) {
    state.SetLabel(sound_server());
    for (auto _ : state) {
        const std::optional<Cost> cost = measure();
        if (!cost) return state.SkipWithError("the program did not do what was expected of it");
        state.SetIterationTime(cost->seconds);
        state.counters["core_percent"] = cost->core_percent;
        state.counters["server_percent"] = cost->server_core_percent;
        state.counters["together_percent"] = cost->core_percent + cost->server_core_percent;
        state.counters["memory_mb"] = cost->memory_mb;
        if (cost->display_core_percent) state.counters["display_percent"] = *cost->display_core_percent;
        if (cost->audio_wait_ms) state.counters["audio_wait_ms"] = *cost->audio_wait_ms;
    }
}

void once(benchmark::internal::Benchmark* run) { run->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond); }

void left_alone(benchmark::State& state, const std::string& program, const std::vector<std::string>& arguments,
                Shown shown) {
    const drive::TempDirectory no_settings;
    report(state, [&] { return cost_of_binary(program, arguments, kSecondsWatched, shown); });
}
BENCHMARK_CAPTURE(left_alone, tracker, "zenkovra", kDefaultLayout, Shown::in_window)->Apply(once);
BENCHMARK_CAPTURE(left_alone, tracker_180x60, "zenkovra", kLargestLayout, Shown::in_window)->Apply(once);
BENCHMARK_CAPTURE(left_alone, player, "zenkovra-player", {kDemo}, Shown::in_terminal)->Apply(once);

void tracing(benchmark::State& state, const std::vector<std::string>& arguments) {
    constexpr int kMillisecondsOfIntro = 20'000;
    const drive::TempDirectory files;
    std::filesystem::copy_file(kDemo, "song.q9m");
    Steps preparation = kLoadAndPlay;
    preparation.back().milliseconds = kMillisecondsOfIntro;
    report(state, [&] { return cost_of_tracker(arguments, preparation, {{"", "PLAYiNG", 1000 * kSecondsWatched}}); });
}
BENCHMARK_CAPTURE(tracing, demo, kDefaultLayout)->Apply(once);
BENCHMARK_CAPTURE(tracing, demo_180x60, kLargestLayout)->Apply(once);

// The notes are played on the demo's first instrument, from the instrument list. The keys come at odd moments, so
// that they find the audio callback at every point of its buffer.
void key_to_sound(benchmark::State& state) {
    constexpr int kNotes = 25;
    constexpr int kMillisecondsToRest = 3000;
    const drive::TempDirectory files;
    std::filesystem::copy_file(kDemo, "song.q9m");
    Steps preparation = kLoad;
    preparation.back() = {"Ctrl+I", "iNSTRUMENT CONTROL", kMillisecondsToRest};
    Steps notes;
    // A sound server may hold a new stream back for a while, which the first note, from a resting device, pays for.
    notes.push_back({"Z", "", kMillisecondsToRest});
    for (int i = 1; i < kNotes; ++i) notes.push_back({"Z", "", 200 + 37 * i % 150});

    state.SetLabel(sound_server());
    for (auto _ : state) {
        const std::optional<NoteDelay> delay = delay_of_notes({}, preparation, notes);
        if (!delay || delay->notes_heard != kNotes) return state.SkipWithError("not every note was heard");
        state.SetIterationTime(delay->mean_ms / 1000);
        state.counters["from_resting_ms"] = delay->from_resting_ms;
        state.counters["to_callback_ms"] = delay->mean_ms;
        state.counters["longest_ms"] = delay->longest_ms;
        state.counters["ahead_ms"] = delay->ahead_ms;
        state.counters["heard_after_ms"] = delay->mean_ms + delay->ahead_ms;
    }
}
BENCHMARK(key_to_sound)->Apply(once);

// The demo traced in the window while twice as many busy loops as there are processors compete with it at the ordinary
// priority. Of what the sink plays, at most one dropout in the time recorded.
void under_load(benchmark::State& state) {
    constexpr int kSecondsRecorded = 20;
    const drive::TempDirectory files;
    std::filesystem::copy_file(kDemo, "song.q9m");
    const int busy_loops = 2 * processors();
    state.SetLabel(sound_server());
    for (auto _ : state) {
        const std::optional<Gaps> gaps = gaps_under_load(kDefaultLayout, kLoadAndPlay, kSecondsRecorded, busy_loops);
        if (!gaps) return state.SkipWithError("the song was not played, or not recorded");
        state.SetIterationTime(gaps->seconds_recorded);
        state.counters["dropouts_per_minute"] = 60 * gaps->dropouts / gaps->seconds_recorded;
        state.counters["longest_dropout_ms"] = gaps->longest_dropout_ms;
        state.counters["silent_ms_per_minute"] = 60 * gaps->silent_ms / gaps->seconds_recorded;
        state.counters["underruns_per_minute"] = 60 * gaps->underruns / gaps->seconds_played;
        state.counters["busy_loops"] = busy_loops;
    }
}
BENCHMARK(under_load)->Apply(once);

// Without the effects that would halt or divert playback.
base::Bytes largest_playable_song() {
    const auto song = make_song(kLargest);
    song->data.patt_len = kLines;
    song->data.nm_tracks = kTracks;
    for (int pattern = 0; pattern < kPatterns; ++pattern) {
        song->data.pattern_order[pattern] = pattern;
        for (int track = 1; track <= kTracks; ++track) {
            for (tCHUNK& event : song->patterns[pattern][track]) {
                event.commands[1].effect = Effect::vibrato;
                event.commands[2].effect = Effect::volume_slide;
            }
        }
    }
    return formats::write_q9m(song->data, song->patterns, {});
}

void while_playing(benchmark::State& state, const Steps& action) {
    constexpr int kFilesInCrowd = 10'000;
    const drive::TempDirectory files;
    files.write("song.q9m", largest_playable_song());
    for (int i = 0; i < kFilesInCrowd; ++i) files.write("crowd/Song Number " + std::to_string(i) + ".q9m", "");

    Steps steps;
    for (int i = 0; i < kRepetitions; ++i) steps.insert(steps.end(), action.begin(), action.end());
    report(state, [&] { return cost_of_tracker({"/cfg:trace_by_default=OFF"}, kLoadAndPlay, steps); });
}

const Steps kSave{{"F2", "SAVE FiLE"}, {"Enter", "ALREADY EXiSTS"}, {"O", "PLAYiNG"}};
const Steps kSeek{{"Shift+End Shift+End Shift+End Up Up Up Ctrl+F8", "7F/7F"}, {"F7", "STOPPED"}, {"F5", "PLAYiNG"}};
const Steps kList{{"F3", "1 FiLES FOUND"}, {"End Up Enter", "10000 FiLES FOUND"}, {"Backspace Esc", "PLAYiNG"}};
const Steps kWindows{
    {"Ctrl+F", "SONG VARiABLES"},
    {"Esc Ctrl+I", "iNSTRUMENT CONTROL"},
    {"Esc Ctrl+E", "iNSTRUMENT EDiTOR"},
    {"Esc Ctrl+Q", "MACRO EDiTOR"},
    {"Esc", "PLAYiNG"},
};

BENCHMARK_CAPTURE(while_playing, save, kSave)->Apply(once);
BENCHMARK_CAPTURE(while_playing, seek, kSeek)->Apply(once);
BENCHMARK_CAPTURE(while_playing, list, kList)->Apply(once);
BENCHMARK_CAPTURE(while_playing, windows, kWindows)->Apply(once);
BENCHMARK_CAPTURE(while_playing, load, kLoad)->Apply(once);

}  // namespace
