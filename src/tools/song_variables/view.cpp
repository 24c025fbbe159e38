/*
 * Paints the song variables window and works out where the cursor belongs in it. draw_window
 * centres the frame and hands its corner to a Painter, whose passes build on each other: the
 * labels bring empty boxes, and the later passes put marks into them. The corner it returns is the
 * base for draw_bpm, draw_bpm_previews and the offsets of focus_offset. Drawing and cursor
 * placement share the constants of the grids, so a grid that is moved takes its cursor along.
 */
#include "tools/song_variables/view.hpp"

#include "base/settings.hpp"
#include "tools/bpm_text.hpp"
#include "tools/song_variables/fields.hpp"
#include "tools/track_mark.hpp"
#include "ui/window.hpp"
#include "workspace/attributes.hpp"
#include "workspace/texts.hpp"

namespace tools::song_variables {
namespace {

using base::colors;
using base::Num2Str;
using engine::songdata;
using namespace ui;
using workspace::on_dialog;

constexpr int kWidth = 79;
constexpr int kHeight = 26;
constexpr int kNameWidth = 46;
// "RHYTHM: " starts at 31 and takes eight cells, so the readout follows at 39.
constexpr Point kBpm{39, 7};
constexpr int kBpmWidth = 9;
// The sign in brackets and a blank take four cells, so the previewed number lines up with the
// readout at 39. The width is those 4 cells plus the 9 of kBpmWidth.
constexpr Point kPreviews{35, 8};
constexpr int kPreviewWidth = 13;

// The grids, as offsets from the corner. A row's number is added to that of the heading.
constexpr int kPairsX = 34;
// Pair 1 is on row 13, and likewise track 1 on row 6, because numbers from 1 are added to the
// heading's row.
constexpr int kPairsHeadingY = 12;
// Two signs, a blank, "TRACKS" and two blanks make 11 cells, which puts this box under the second
// part of the heading.
constexpr int kVolumeBoxX = kPairsX + 11;
constexpr int kTracksHeadingY = 5;
constexpr int kPanningX = 51;
// Columns 0, 1 and 2 fall on cells 0, 3 and 6, under the left sign, the "c" and the right sign of
// the heading.
constexpr int kPanningStep = 3;
constexpr int kTrackNumberX = 60;
// A track's number takes two cells and is followed by two blanks, so the first dot of its row is
// at 60 + 4.
constexpr int kLocksX = 64;
constexpr int kLockStep = 4;

// "~" encloses the hotkey. Where a label has a box or a sign too, it encloses the words, and "`" the hotkey.
struct Label {
    Point at;
    std::string_view text;
    int first;  // the positions that highlight it
    // Takes its default from the member above, so a label of a single field can leave it out.
    int last = first;
};

// The ranges rely on the order of Position: a value inserted between two ends highlights the label
// too. "SONG SPEED" and "RESET" have the same range, so both light up when the cursor is on
// either.
constexpr Label kLabels[] = {
    {{2, 1}, "SONG~N~AME", kSongName},
    {{2, 3}, "COMPOS~E~R", kComposer},
    {{2, 9}, "SONG ~T~EMPO", kTempo},
    {{2, 10}, "SONG ~S~PEED", kSpeed, kResetSpeed},
    {{26, 10}, "[ ] ~`R`ESET~", kSpeed, kResetSpeed},
    {{2, 11}, "~MACRO`D`EF.~ \x07", kMacroSpeedup},
    {{2, 13}, "[ ] ~TRACK VOLUME L`O`CK~", kVolumeLock},
    {{2, 14}, "[ ] ~TRACK PANN`i`NG LOCK~", kPanningLock},
    {{2, 15}, "[ ] ~VOLUME PE`A`K LOCK~", kPeakLock},
    {{2, 17}, "TREMO~L~O DEPTH", kTremoloShallow, kTremoloDeep},
    {{18, 17}, "Vi~B~RATO DEPTH", kVibratoShallow, kVibratoDeep},
    {{2, 21}, "PATTERN LENGT~H~", kPatternLength},
    {{2, 22}, "NUMBER O~F~ TRACKS", kTrackCount},
    {{2, 24}, "[ ] ~PERCUSSiON TRACK E`X`TENSiON (\xA0,\xA1,\xA2,\xA3,\xA4)~", kPercussion},
    {{2, 25}, "[ ] ~VOL`U`ME SCALiNG~", kVolumeScaling},
    {{kPairsX, kPairsHeadingY}, "\x04\x03 TRAC~K~S  \x04\x03+", kPairGrid.first, kPairGrid.end() - 1},
    {{kPanningX, 4}, "PANNiN~G~", kPanningGrid.first, kPanningGrid.end() - 1},
    {{kPanningX, 5}, "\xAA  c  \xAB", kPanningGrid.first, kPanningGrid.end() - 1},
};

// When highlighted, words and hotkey get the same colour, so the hotkey stands out only in labels
// without the cursor.
struct LabelColors {
    explicit LabelColors(bool highlighted)
        : words(on_dialog(highlighted ? colors.dialog_hi_text : colors.dialog_text)),
          hotkey(on_dialog(highlighted ? colors.dialog_hi_text : colors.dialog_title)) {}

    Attr words;
    Attr hotkey;
};

// Draws by offsets from the window's corner.
class Painter {
public:
    Painter(Point corner, int position) : x_(corner.x), y_(corner.y), position_(position) {}

    void draw_counts(const Counts& counts) const {
        // The "~" that ends each label is not closed, so all that follows it has the second
        // colour: a count of 3 out of 8 gives "PATTERNS: ~3/8".
        const auto draw = [this](int x, int y, const std::string& label, int count, int most) {
            ShowCStr(x_ + x, y_ + y, label + Num2Str(count) + '/' + Num2Str(most), on_dialog(colors.dialog_text),
                     on_dialog(colors.dialog_context_dis));
        };
        draw(2, 6, "iNSTRUMENTS: ~", counts.instruments, engine::kInstruments);
        draw(25, 6, "PATTERNS: ~", counts.patterns, engine::kPatterns);
        draw(2, 7, "ORDER LiST ENTRiES: ~", counts.order_entries, engine::kOrderEntries);
        // Only the caption. draw_bpm writes the value beside it.
        put(31, 7, "RHYTHM: ", colors.dialog_text);
    }

    void draw_labels() const {
        for (const Label& label : kLabels) {
            const LabelColors attrs(position_ >= label.first && position_ <= label.last);
            const int x = x_ + label.at.x;
            const int y = y_ + label.at.y;
            // With a box or a sign in the label, three colours are needed, so that the box keeps
            // the plain text colour while the words are highlighted.
            if (label.text.find('`') == label.text.npos) {
                ShowCStr(x, y, label.text, attrs.words, attrs.hotkey);
            } else {
                ShowC3Str(x, y, label.text, on_dialog(colors.dialog_text), attrs.words, attrs.hotkey);
            }
        }
        // These choices are not in kLabels because they are never highlighted; the headings above
        // them are.
        put(2, 18, "( ) 1 dB", colors.dialog_text);
        put(2, 19, "( ) 4.8 dB", colors.dialog_text);
        put(18, 18, "( ) 7%", colors.dialog_text);
        put(18, 19, "( ) 14%", colors.dialog_text);
    }

    // Has to come after draw_labels, which would wipe the marks out by writing the empty boxes
    // over them.
    void draw_values() const {
        const Attr attr = colors.dialog_input_bckg + colors.dialog_input;
        for (const NameField& field : name_fields()) {
            ShowStr(x_ + field.at.x, y_ + field.at.y, base::PadStrRight(field.name.view(), kNameWidth), attr);
        }
        for (const NumberField& field : number_fields()) {
            // The "~" ends the input colours after the padded value: 120 in a field of width 3
            // with a maximum of 255 shows as "120 {1..255}". The maximum is written in the field's
            // own radix.
            ShowCStr(x_ + field.at.x, y_ + field.at.y,
                     base::PadStrRight(field.text(), field.width) + "~ {1.." + Num2Str(field.max(), field.radix) + '}',
                     attr, on_dialog(colors.dialog_text));
        }
        for (const FlagControl& control : flag_controls()) {
            if (control.is_set()) put_mark(control.at.x, control.at.y, control.choice ? glyph::kBullet : glyph::kCheck);
        }
    }

    void draw_pair(int pair) const {
        const int y = kPairsHeadingY + pair;
        // The first number is padded to two cells to keep the diamonds of all rows in one column.
        const std::string tracks = base::PadStrRight(Num2Str(engine::fourop_first_tracks[pair]), 2) + glyph::kDiamond +
                                   Num2Str(engine::fourop_second_tracks[pair]);
        put(kPairsX, y, "[ ] " + tracks, colors.dialog_text);
        put(kVolumeBoxX, y, "[ ]", is_pair_on(pair) ? colors.dialog_text : colors.dialog_item_dis);
        if (is_pair_on(pair)) put_mark(kPairsX + 1, y, glyph::kCheck);
        if (has_4op_volume(pair)) put_mark(kVolumeBoxX + 1, y, glyph::kCheck);
    }

    void draw_lock_headings() const {
        put(kPanningX, 2, "iNiTiAL LOCK SETTiNGS", colors.dialog_context_dis);
        put(kPanningX, 3, base::repeat(glyph::kOverline, kWidth - kPanningX - 1), colors.dialog_context_dis);

        // In the order of LockColumn, whose values index this array.
        constexpr std::string_view kHeadings[kLockColumns] = {"~M~\x0A", "~C~\x0A", "~V~+", "~P~+"};
        for (int column = 0; column < kLockColumns; ++column) {
            // The grid must be tested first, since column() also gives an answer for positions
            // outside it: four places before the first cell it would yield 0 and light up the
            // first heading.
            const LabelColors attrs(kLockGrid.has(position_) && kLockGrid.column(position_) == column);
            const int x = x_ + kLocksX + column * kLockStep;
            ShowCStr(x, y_ + kTracksHeadingY - 1, kHeadings[column], attrs.words, attrs.hotkey);
            ShowStr(x, y_ + kTracksHeadingY, std::string{glyph::kTriangleDown}, attrs.words);
        }
    }

    // Rows are drawn for tracks that the song lacks too, but those stop after the dots and show no
    // settings.
    void draw_track(int track) const {
        const int y = kTracksHeadingY + track;
        const bool in_song = track <= songdata.nm_tracks;
        std::string row = base::PadStrLeft(Num2Str(track), 2) + "  " + glyph::kDot;
        // Each round adds four cells, the same as kLockStep, so the dots land at 64, 68, 72 and
        // 76, where the marks go.
        for (int column = 1; column < kLockColumns; ++column) row += {' ', glyph::kDottedVertical, ' ', glyph::kDot};
        put(kTrackNumberX, y, row, in_song ? colors.dialog_context_dis : colors.dialog_hid);
        put(kPanningX, y, base::repeat(glyph::kDot, workspace::kPanningSliderWidth),
            in_song ? colors.dialog_text : colors.dialog_hid);
        if (!in_song) return;

        const int locks = songdata.initial_lock_settings[track];
        put(kPanningX - 1, y, std::string{track_mark(track)}, colors.dialog_misc_indic);
        draw_slider(y, engine::track_lock::kPanning.get(locks));
        for (int column = 0; column < kLockColumns; ++column) {
            // kLockBits has to follow the order of LockColumn. A lock that is off gets its dot
            // again, now in the colour of an item.
            put_mark(kLocksX + column * kLockStep, y, kLockBits[column].get(locks) ? glyph::kCheck : glyph::kDot);
        }
    }

private:
    void put(int x, int y, std::string_view text, int color) const { ShowStr(x_ + x, y_ + y, text, on_dialog(color)); }
    void put_mark(int x, int y, char mark) const { put(x, y, {&mark, 1}, colors.dialog_item); }

    // A stored panning that is none of the three gets no knob.
    void draw_slider(int y, int panning) const {
        // The dots that draw_track has already put there stay visible.
        if (panning > engine::kPanRight) return;
        const std::string slider = workspace::panning_slider(panning);
        for (int cell = 0; cell < base::length(slider); ++cell) {
            // The cells where a knob can stand, 0, 3 and so on, have the item colour, and those
            // between them the text colour.
            put(kPanningX + cell, y, {&slider[cell], 1},
                cell % kPanningStep == 0 ? colors.dialog_item : colors.dialog_text);
        }
    }

    int x_;
    int y_;
    int position_;
};

// Padding on the left keeps the unit in place and lets a short number cover a longer one drawn
// before.
std::string padded_bpm(Timing timing, std::string_view unit) {
    return PadC2StrLeft(bpm_text(timing.tempo, timing.speed, engine::rows_per_beat_setting) + std::string(unit),
                        kBpmWidth);
}

}  // namespace

Point draw_window(const Counts& counts, const Focus& focus) {
    const Point corner = centered_frame(kWidth, kHeight, " SONG VARiABLES ");
    const Painter painter(corner, focus.position);
    painter.draw_counts(counts);
    painter.draw_labels();
    painter.draw_values();
    for (int pair = 1; pair <= engine::kTrackPairs; ++pair) painter.draw_pair(pair);
    painter.draw_lock_headings();
    for (int track = 1; track <= engine::kTracks; ++track) painter.draw_track(track);
    // The empty Timing takes its member defaults, the song's tempo and speed at this moment.
    draw_bpm(corner, {});
    return corner;
}

// Boxes are looked up first, then the grids. What matches none of the tests is computed as a lock
// cell without a check, so the positions of text fields must not be passed.
Point focus_offset(const Focus& focus) {
    const int position = focus.position;
    if (const FlagControl* control = find_control(flag_controls(), position)) return control->at;
    if (kPairGrid.has(position)) {
        // The 1 steps over the bracket into the box: pair 2 gives {35, 14}, or {46, 14} on the
        // volume box.
        return {(focus.on_volume_box ? kVolumeBoxX : kPairsX) + 1, kPairsHeadingY + kPairGrid.row(position)};
    }
    if (kPanningGrid.has(position)) {
        return {kPanningX + kPanningGrid.column(position) * kPanningStep, kTracksHeadingY + kPanningGrid.row(position)};
    }
    // The second lock column of track 2 gives {64 + 4, 5 + 2}, which is {68, 7}.
    return {kLocksX + kLockGrid.column(position) * kLockStep, kTracksHeadingY + kLockGrid.row(position)};
}

void draw_bpm(Point corner, Timing timing) {
    ShowStr(corner.x + kBpm.x, corner.y + kBpm.y, padded_bpm(timing, " BPM"), on_dialog(colors.dialog_misc_indic));
}

void draw_bpm_previews(Point corner, std::optional<Timing> plus, std::optional<Timing> minus) {
    std::string upper = plus ? "`(`~+~`)` " + padded_bpm(*plus, " `BPM`") : "";
    std::string lower = minus ? "`(`~-~`)` " + padded_bpm(*minus, " `BPM`") : "";
    // A lone minus preview moves up to the first row.
    if (!plus) upper.swap(lower);

    int y = corner.y + kPreviews.y;
    // Both rows are written even when empty, since the padding is what erases an earlier preview.
    for (const std::string& text : {upper, lower}) {
        ShowC3Str(corner.x + kPreviews.x, y++, PadC3StrRight(text, kPreviewWidth), on_dialog(colors.dialog_context_dis),
                  on_dialog(colors.dialog_title), on_dialog(colors.dialog_context_dis2));
    }
}

}  // namespace tools::song_variables
