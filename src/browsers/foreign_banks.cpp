/*
 * Loads an instrument from a bank of another program. The three loaders differ only in the Layout
 * that they pass to load, which reads the file, turns its entries into a Listing under a progress
 * window and lets the user choose from it. Listing leaves out the free entries at the start, so
 * list positions and bank indexes differ, and choose_entry converts between them. The song changes
 * only after Enter, apart from what an audition borrows.
 */
#include "browsers/foreign_banks.hpp"

#include "base/trace.hpp"
#include "browsers/audition.hpp"
#include "browsers/bank_columns.hpp"
#include "browsers/bank_list.hpp"
#include "browsers/chosen_file.hpp"
#include "engine/current_song.hpp"
#include "importers/banks.hpp"
#include "platform/machine.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/progress.hpp"
#include "workspace/texts.hpp"

namespace browsers {
namespace {

using namespace importers;
using base::Num2Str;
using base::PadStrRight;

// What sets one format's list apart. Every line has the entry's names, its registers and perhaps more.
struct Layout {
    // Also the key by which load finds the importer.
    const char* extension;
    int width;
    const char* upper_titles;
    const char* name_titles;  // as wide as the name columns
    const char* tail_titles;
    // With one "~", where the colour of the short name ends.
    std::string (*name_columns)(const BankEntry& entry);
    // Null for a format whose lines end with the registers.
    std::string (*tail)(const BankEntry& entry) = nullptr;
};

constexpr int kShortNameWidth = 11, kDosNameWidth = 8, kLongNameWidth = 30;

std::string short_name_column(const BankEntry& entry) {
    // With the marker's cell in front, 1 + 11 + 2 = 14 cells, the width of " NAME         " in the
    // titles. A longer name is not cut and would shift the registers.
    return PadStrRight(shown_name(entry.name), kShortNameWidth) + "~  ";
}

std::string fib_name_columns(const BankEntry& entry) {
    // With the marker's cell in front, 1 + 8 + 2 + 30 = 41 cells, which name_titles has to match.
    return PadStrRight(shown_name(entry.dos_name), kDosNameWidth) + "~  " +
           PadStrRight(shown_name(entry.name), kLongNameWidth);
}

std::string bnk_voice_column(const BankEntry& entry) {
    if (entry.voice_kind == VoiceKind::unknown) return "    ???";
    if (entry.voice_kind == VoiceKind::melodic) return "    MELODiC";
    const std::string drum = workspace::drum_initials(entry.instrument.perc_voice);
    return "    PERCUSSiON (" + (drum.empty() ? "??" : drum) + ')';
}

constexpr Layout kBnk{.extension = "bnk",
                      .width = 72,
                      .upper_titles = " iNSTRUMENT                                  MELODiC/",
                      .name_titles = " NAME         ",
                      .tail_titles = "    PERCUSSiON (VOiCE)",
                      .name_columns = short_name_column,
                      .tail = bnk_voice_column};
constexpr Layout kFib{.extension = "fib",
                      .width = 72,
                      .upper_titles = " DOS       iNSTRUMENT",
                      .name_titles = " NAME      NAME                          ",
                      .tail_titles = "",
                      .name_columns = fib_name_columns};
constexpr Layout kIbk{.extension = "ibk",
                      .width = 45,
                      .upper_titles = " iNSTRUMENT",
                      .name_titles = " NAME         ",
                      .tail_titles = "",
                      .name_columns = short_name_column};

std::string entry_line(const Layout& layout, const BankEntry& entry) {
    // The bar passes over lines without a hotkey. This one shows as a blank, and no key types it.
    const std::string marker = entry.in_use ? std::string{'~', '\0', '~', '~'} : " ";
    return marker + layout.name_columns(entry) + register_columns(entry.instrument.fm_data) +
           (layout.tail ? layout.tail(entry) : "");
}

struct Listing {
    std::vector<std::string> bank_list_items;
    int bank_skipped_entries = 0;  // the free entries before the first one in use get no line
    int in_use = 0;

    // Counts skipped entries as well as listed ones, so it is also the index of the next bank
    // entry to add.
    int entries_read() const { return bank_skipped_entries + static_cast<int>(bank_list_items.size()); }

    void add(const Layout& layout, const BankEntry& entry) {
        // Counted before the test below, so the first entry in use gets a line itself. For free,
        // free, used, free, two entries are skipped, two get lines and in_use is 1. Later free
        // entries keep their lines, which keeps the offset to the bank constant.
        if (entry.in_use) ++in_use;
        if (in_use == 0) {
            ++bank_skipped_entries;
        } else {
            bank_list_items.push_back(entry_line(layout, entry));
        }
    }
};

// Under a progress window. Esc leaves it at the entries that it has by then.
Listing list_entries(const Layout& layout, const Bank& bank) {
    constexpr int kEntriesBetweenLooks = 64;
    constexpr int kBarStep = 3;
    constexpr int kPauseMilliseconds = 500;
    const std::string hint = workspace::key_hint("ESC", "STOP");
    workspace::ProgressWindow progress(chosen_file_title(), "LOADiNG DATA FROM BANK FiLE...", hint);

    Listing listing;
    for (const BankEntry& entry : bank.entries) {
        listing.add(layout, entry);
        // The window is redrawn and the keyboard polled only after every 64th entry, so Esc takes
        // effect at the next multiple of 64. Other keys taken here are discarded.
        if (listing.entries_read() % kEntriesBetweenLooks != 0) continue;
        progress.show_progress(listing.entries_read(), bank.entries.size(), kBarStep);
        if (ui::take_waiting_key() == ui::kEsc) break;
    }
    // Shows the exact end, which the steps above miss unless the count is a multiple of 64.
    progress.show_progress(listing.entries_read(), bank.entries.size());
    // Leaves the finished bar visible for a moment. A damaged bank skips the pause, as its message
    // follows at once.
    if (!bank.damaged) platform::delay(kPauseMilliseconds);
    return listing;
}

std::string context_text(const Listing& listing, const Bank& bank) {
    const std::string in_use = Num2Str(listing.in_use);
    const std::string read = Num2Str(listing.entries_read());
    // The short form is for a list that shows the whole bank. If entries were skipped, or fewer
    // were read than declared, the counts stand apart: 5 in use, with all 8 of 8 read but the
    // first 2 skipped, gives "[5]~[8/8]~".
    if (listing.bank_skipped_entries == 0 && listing.entries_read() == bank.declared_entries) {
        return "~[~" + in_use + "~/" + read + "]~";
    }
    return '[' + in_use + "]~[" + read + '/' + Num2Str(bank.declared_entries) + "]~";
}

void choose_entry(const Layout& layout, const Bank& bank, const Listing& listing) {
    const auto entry_at = [&](int item) -> const BankEntry& {
        // Items count from 1 and the bank's entries from 0. With 2 entries skipped, item 1 is
        // entries[2 + 1 - 1], the third in the bank.
        return bank.entries[listing.bank_skipped_entries + item - 1];
    };
    const auto audition = [&](ui::ListMenu& menu, ui::Key key) {
        test_instrument_alt2(key, entry_at(menu.curr_pos()).instrument);
    };
    const ui::MenuResult choice = browse_bank({
        .header = {layout.upper_titles, layout.name_titles + register_titles() + layout.tail_titles},
        .items = listing.bank_list_items,
        .width = layout.width,
        .context = context_text(listing, bank),
        .selectable = ui::Selectable::marked,
        .entry_count = listing.in_use,
        .lister_external_proc = audition,
    });
    // Any other key leaves the instrument and load_flag as they were.
    if (choice.keystroke != ui::kEnter) return;
    store_bank_entry(engine::songdata, workspace::current_instrument, entry_at(choice.item));
    workspace::load_flag = formats::LoadFlag::loaded;
}

void load(const char* trace_step, const Layout& layout) {
    // trace keeps the pointer itself, so the step must be a string literal or live as long as one.
    base::trace(trace_step);
    // Dereferenced without a test, so a Layout may only name an extension that find_bank_importer
    // knows.
    const BankImporter& importer = *find_bank_importer(layout.extension);
    const auto bank = read_chosen_file(importer.title, importer.read);
    // read_chosen_file has already told the user of the failure.
    if (!bank) return;

    const Listing listing = list_entries(layout, *bank);
    // A damaged bank is refused only after its entries have run through the progress window, and
    // nothing can be chosen from it.
    if (bank->damaged) return ui::show_message(formats::message_of(formats::LoadError::corrupted), importer.title);
    // A bank with no entry in use has an empty list, so no window opens.
    if (listing.in_use > 0) choose_entry(layout, *bank, listing);
}

}  // namespace

void bnk_file_loader() { load("ZNKVEXT5:bnk_file_loader", kBnk); }
void fib_file_loader() { load("ZNKVEXT5:fib_file_loader", kFib); }
void ibk_file_loader() { load("ZNKVEXT5:ibk_file_loader", kIbk); }

}  // namespace browsers
