/*
 * Runs a program on the headless machine and obeys script lines that press keys, let time pass,
 * save the screen or start recordings. The hidden Stage holds the stepper that drives the program,
 * a recorder for the caller and one tape for each recording. Keys are posted first, and then the
 * stepper runs the program for a stretch that suits what is still held down. Recordings gather in
 * memory and reach their files only in finish_recordings().
 */
#include "drive/run.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <list>
#include <set>
#include <sstream>
#include <stdexcept>

#include "drive/key_names.hpp"
#include "drive/snapshots.hpp"
#include "drive/stepper.hpp"
#include "drive/wav.hpp"

namespace drive {
namespace {

using platform::Samples;
using platform::samples_in;

// The extra sample keeps this from falling short of a retrace where the division drops a fraction.
constexpr Samples kRetrace = platform::kSampleRate / platform::kRetraceRate + 1;

constexpr Stretch kProgramStart{.at_most = samples_in(60'000), .after_ready = 0};

// Two more frames bring what the program drew to the display, whatever its frame skipping had in mind.
constexpr Stretch kUntilDone{.at_most = samples_in(10'000), .after_ready = 2 * kRetrace};

// While a key is held the program may well do nothing but watch it. These end before the key would repeat.
constexpr Stretch kWhileHeld{.at_most = samples_in(100), .after_ready = 2 * kRetrace};
// One frame is enough here, as the release that follows a tap brings a stretch of its own.
constexpr Stretch kWhileTapped{.at_most = samples_in(100), .after_ready = kRetrace};

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream stream(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// The number stays -1 for an empty word or one too large for an int, so both are refused along
// with negative times. In "12x" the parse stops before the end, which is refused too.
int milliseconds_in(const std::string& word) {
    int number = -1;
    const char* const end = word.data() + word.size();
    if (std::from_chars(word.data(), end, number).ptr != end || number < 0)
        throw std::invalid_argument("bad time: " + word);
    return number;
}

// The path "-" stands for standard output. For a file, the flush brings a failed write to light
// while the stream can still be tested.
void write_file(const std::string& path, std::string_view contents) {
    if (path == "-") {
        std::fwrite(contents.data(), 1, contents.size(), stdout);
    } else if (!(std::ofstream(path, std::ios::binary) << contents << std::flush)) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string utf8_lines(const TextRows& rows) {
    std::string text;
    for (const auto& row : rows) text += to_utf8(row) + '\n';
    return text;
}

// A file that is being recorded.
struct Tape {
    enum class Of { sound, registers };

    // Emptying the file at once makes a bad path fail at the command that names it, not at the end
    // of the script. The parameter has been moved from by then, hence this->path.
    Tape(Of what, std::string path) : what(what), path(std::move(path)) { write_file(this->path, ""); }

    void write() const {
        write_file(path, what == Of::sound ? std::string(base::as_text(wav_file(recorder.sound())))
                                           : writes_as_script(recorder, start));
    }

    Of what;
    std::string path;
    Samples start = platform::machine_time();
    Recorder recorder;
};

}  // namespace

class Run::Stage {
public:
    Stage(std::function<int()> program, const Equipment& equipment) : stepper(std::move(program), equipment) {}

    void obey(const std::string& line) {
        const std::vector<std::string> words = words_of(line);
        if (words.empty()) return;
        const std::string& command = words[0];
        const auto operands = std::span(words).subspan(1);

        // The text is cut from the raw line, since the split words have lost their spacing and all
        // after a '#'. One character after the command is skipped, and the min makes a bare "type"
        // type nothing.
        if (command == "type") return type(line.substr(std::min(line.find(command) + command.size() + 1, line.size())));
        if (command == "tap" && !operands.empty()) return tap(operands);
        if (command == "down" && !operands.empty()) return press(together(operands), kWhileHeld);
        if (command == "up" && !operands.empty()) return release(together(operands));
        if (operands.size() == 1) {
            const std::string& operand = operands[0];
            if (command == "wait") return stepper.run({.at_most = samples_in(milliseconds_in(operand))});
            if (command == "screen") return write_file(operand, utf8_lines(rows()));
            if (command == "picture") return write_file(operand, base::as_text(picture_as_png()));
            if (command == "record") return start_tape(Tape::Of::sound, operand);
            if (command == "registers") return start_tape(Tape::Of::registers, operand);
        }
        // A known command with the wrong number of operands ends up here as well.
        throw std::invalid_argument("bad command: " + line);
    }

    TextRows rows() const {
        const platform::Monitor& monitor = platform::monitor();
        if (monitor.text.empty()) return stepper.console().page();
        TextRows rows;
        // Each step moves on by the length of the row just added: 2000 cells in 80 columns make 25
        // rows. The last row may be shorter. Without text on the monitor, the console's page
        // stands in above.
        for (auto rest = std::span(monitor.text); !rest.empty(); rest = rest.subspan(rows.back().size())) {
            rows.emplace_back(rest.begin(), rest.begin() + std::min<std::size_t>(monitor.text_columns, rest.size()));
        }
        return rows;
    }

    // Members are built in this order and destroyed in reverse, so the recorder is there before
    // the stepper and outlives it.
    Recorder recorder;
    // A list never moves its elements, so a tape's recorder stays in place while others are added.
    std::list<Tape> tapes;
    Stepper stepper;

private:
    // "down Ctrl Shift+A" presses the same keys as "down Ctrl+Shift+A".
    static Chord together(std::span<const std::string> names) {
        Chord all;
        for (const std::string& name : names) {
            for (const platform::HostKey& key : chord_named(name)) all.push_back(key);
        }
        return all;
    }

    void press(const Chord& chord, Stretch stretch) {
        for (const platform::HostKey& key : chord) held_.insert(key.key);
        post(chord, stretch);
    }

    // Keys come up in the reverse of the order in which they went down, so modifiers that were
    // pressed first are let go last.
    void release(Chord chord) {
        std::reverse(chord.begin(), chord.end());
        for (platform::HostKey& key : chord) {
            key.pressed = false;
            held_.erase(key.key);
        }
        // With nothing or only modifiers held, the program gets time to finish its work. If
        // another key is still down, as for "tap B" after "down A", the stretch has to end before
        // that key repeats.
        post(chord, std::all_of(held_.begin(), held_.end(), platform::is_modifier) ? kUntilDone : kWhileHeld);
    }

    void post(const Chord& events, Stretch stretch) {
        // Once the program has ended, further keys of a tap or a typed text are dropped without an
        // error.
        if (stepper.exit_code()) return;
        platform::post_keys(events);
        stepper.run(stretch);
    }

    void tap(const Chord& chord) {
        press(chord, kWhileTapped);
        release(chord);
    }

    // Separate words are tapped one after another: "tap F2 Enter" lets F2 go before Enter goes
    // down.
    void tap(std::span<const std::string> chords) {
        for (const std::string& names : chords) tap(chord_named(names));
    }

    void type(const std::string& text) {
        for (const char character : text) tap(chord_that_types(character));
    }

    void start_tape(Tape::Of what, const std::string& path) { tapes.emplace_back(what, path); }

    std::set<platform::Scan> held_;
};

Run::Run(platform::Program program, std::vector<std::string> arguments, const Equipment& equipment)
    : stage_(std::make_unique<Stage>([=] { return program(arguments); }, equipment)) {
    stage_->stepper.run(kProgramStart);
}

// The comma drops what the callable returns and gives 0 as the exit code. The lambda holds copies,
// so the callable may go out of scope at the caller.
Run::Run(std::function<void()> callable, const Equipment& equipment)
    : stage_(std::make_unique<Stage>([=] { return callable(), 0; }, equipment)) {
    stage_->stepper.run(kUntilDone);
}

// Defined here, where Stage is complete, as the unique_ptr needs that to delete it.
Run::~Run() = default;

// A bad line throws, and the lines before it have already taken effect. A carriage return at the
// end is removed, or "type" would try to type it.
void Run::operator()(std::string_view script) {
    std::istringstream lines{std::string(script)};
    for (std::string line; std::getline(lines, line);) {
        if (line.ends_with('\r')) line.pop_back();
        stage_->obey(line);
    }
}

// A tape that is destroyed without this leaves its file empty. If a write throws, the tapes are
// kept.
void Run::finish_recordings() {
    for (const Tape& tape : stage_->tapes) tape.write();
    stage_->tapes.clear();
}

void Run::close_window() {
    platform::request_close();
    stage_->stepper.run(kUntilDone);
}

void Run::move_mouse(platform::Point distance) {
    platform::move_mouse(distance);
    stage_->stepper.run({.at_most = 4 * kRetrace});
}

// True if the program has ended by then, even if it had done so before the call.
bool Run::wait_for_exit(int most_milliseconds) {
    stage_->stepper.run({.at_most = samples_in(most_milliseconds)});
    return ended();
}

std::optional<int> Run::exit_code() const { return stage_->stepper.exit_code(); }

std::string Run::screen() const { return utf8_lines(stage_->rows()); }

// Rows and columns count from 1 here and below. A place off the screen makes at() throw, also for
// 0, which turns into a huge index.
std::string Run::row(int y) const { return to_utf8(stage_->rows().at(y - 1)); }

std::string Run::text(int x, int y, int length) const {
    const auto cells = stage_->rows().at(y - 1);
    std::string characters;
    for (int i = 0; i < length; ++i) characters += cells.at(x - 1 + i).character;
    return characters;
}

platform::TextCell Run::cell(int x, int y) const { return stage_->rows().at(y - 1).at(x - 1); }

std::string Run::console() const { return stage_->stepper.console().text(); }

const std::string& Run::console_bytes() const { return stage_->stepper.console().bytes(); }

std::string Run::errors() const { return stage_->stepper.errors(); }

const std::vector<Frame>& Run::sound() const { return stage_->recorder.sound(); }

const std::vector<ChipWrite>& Run::writes() const { return stage_->recorder.writes(); }

// Empties only the stage's own recorder, so running tapes keep what they have heard.
void Run::forget_sound() { stage_->recorder.clear(); }

int Run::chip_register(int reg) const { return stage_->recorder.chip_register(reg); }

}  // namespace drive
