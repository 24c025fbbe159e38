/*
 * One table ties each extension to its kind of content, its loader and, for the tracker's own
 * formats, its saver. A caller looks up the row with `find_file_type` and calls through the
 * pointers in it, so a new format needs a row here and functions of the matching signatures.
 * Loaders get a request that says how the file was chosen, though only those of the two own bank
 * formats look at it. Savers get a snapshot and return the bytes of the file without writing it
 * themselves.
 */
#include "tools/files/file_types.hpp"

#include "browsers/chosen_file.hpp"
#include "browsers/foreign_banks.hpp"
#include "browsers/foreign_instruments.hpp"
#include "browsers/instrument_bank.hpp"
#include "browsers/macro_bank.hpp"
#include "browsers/own_instruments.hpp"
#include "formats/bank.hpp"
#include "formats/instrument.hpp"
#include "formats/module.hpp"
#include "formats/pattern.hpp"
#include "tools/files/song_loaders.hpp"
#include "workspace/macro_editor_state.hpp"

namespace tools {
namespace {

using base::Bytes;
using base::Config;
using formats::ProgressCallback;
using workspace::load_av_macros_only;

// For a loader that leaves nothing to choose.
template <void (*loader)()>
void plain(const LoadRequest&) {
    // The loader is a template argument, so each one gets a function of its own that fits
    // `FileType::load`, and the request is dropped.
    loader();
}

// Shift alone is not enough: where a whole bank is not allowed, the file is opened for browsing as
// if Shift had not been held.
bool wants_whole_bank(const LoadRequest& request) { return request.shift_alone && request.bank_allowed; }

void load_q9b(const LoadRequest& request) {
    const bool whole = wants_whole_bank(request);
    // Asked before the loader is called, so a refusal leaves everything as it is. Browsing
    // replaces nothing at this point and needs no question.
    if (whole && !browsers::may_lose("INSTRUMENT", " Q9B LOADER ")) return;
    browsers::q9b_file_loader({.browse = !whole, .bank_allowed = request.bank_allowed});
}

void load_q9w(const LoadRequest& request) {
    const bool whole = wants_whole_bank(request);
    // The question must name what will be lost, which depends on whether only the arpeggio and
    // vibrato macros are to be loaded.
    const char* replaced = load_av_macros_only ? "ARPEGGiO/ViBRATO MACRO" : "iNSTRUMENT AND MACRO";
    if (whole && !browsers::may_lose(replaced, " Q9W LOADER ")) return;
    browsers::q9w_file_loader(
        {.arp_vib_mode = load_av_macros_only, .browse = !whole, .bank_allowed = request.bank_allowed});
}

// Like the other savers, this takes its data from the snapshot alone and not from the live song,
// which may change in the meantime.
Bytes _q9m_saver(const Snapshot& from, const ProgressCallback& progress) {
    return formats::write_q9m(from.song.data, from.song.patterns, progress);
}

Bytes _q9t_saver(const Snapshot& from, const ProgressCallback& progress) {
    return formats::write_q9t(from.song.data, from.song.patterns, progress);
}

// Needs the pattern number of the snapshot as well, since the file holds a single pattern. The
// progress callback is left unnamed, as the writer takes none.
Bytes _q9p_saver(const Snapshot& from, const ProgressCallback&) {
    return formats::write_q9p(from.song.data, from.song.patterns, from.pattern);
}

// The instrument is the one that was current in the snapshot, not the one selected by the time
// this runs.
Bytes _q9i_saver(const Snapshot& from, const ProgressCallback&) {
    return formats::write_q9i(from.song.data, from.instrument);
}

Bytes _q9f_saver(const Snapshot& from, const ProgressCallback&) {
    return formats::write_q9f(from.song.data, from.instrument);
}

Bytes _q9b_saver(const Snapshot& from, const ProgressCallback&) { return formats::write_q9b(from.song.data); }

// Passes progress on, unlike the other bank saver, and so its row in the table names a subject for
// the progress window.
Bytes _q9w_saver(const Snapshot& from, const ProgressCallback& progress) {
    return formats::write_q9w(from.song.data, progress);
}

// Extensions must be unique, as the first match wins. A subject is given just where the saver
// reports progress: q9m, q9t and q9w. The foreign formats have no saver and can only be loaded.
// The content also selects the remembered path through `holds_instruments`, so it has to agree
// with the path that the loader reads.
constexpr FileType kFileTypes[] = {
    {"q9m", Content::song, plain<q9m_file_loader>,
     Saver{"ZNKVEXTN:_q9m_saver", &Config::q9m_default_path, _q9m_saver, "MODULE"}},
    {"q9t", Content::song, plain<q9t_file_loader>,
     Saver{"ZNKVEXTN:_q9t_saver", &Config::q9t_default_path, _q9t_saver, "TiNY MODULE"}},
    {"q9p", Content::pattern, plain<q9p_file_loader>,
     Saver{"ZNKVEXTN:_q9p_saver", &Config::q9p_default_path, _q9p_saver}},
    {"q9i", Content::instrument, plain<browsers::q9i_file_loader>,
     Saver{"ZNKVEXTN:_q9i_saver", &Config::q9i_default_path, _q9i_saver}},
    {"q9f", Content::instrument, plain<browsers::q9f_file_loader>,
     Saver{"ZNKVEXTN:_q9f_saver", &Config::q9f_default_path, _q9f_saver}},
    {"q9b", Content::bank, load_q9b, Saver{"ZNKVEXTN:_q9b_saver", &Config::q9b_default_path, _q9b_saver}},
    {"q9w", Content::bank, load_q9w,
     Saver{"ZNKVEXTN:_q9w_saver", &Config::q9w_default_path, _q9w_saver, "iNSTRUMENT BANK"}},

    {"amd", Content::song, plain<foreign_song_loader>},
    {"cff", Content::song, plain<foreign_song_loader>},
    {"dfm", Content::song, plain<foreign_song_loader>},
    {"fmk", Content::song, plain<foreign_song_loader>},
    {"hsc", Content::song, plain<foreign_song_loader>},
    {"mtk", Content::song, plain<foreign_song_loader>},
    {"rad", Content::song, plain<foreign_song_loader>},
    {"s3m", Content::song, plain<foreign_song_loader>},
    {"sat", Content::song, plain<foreign_song_loader>},
    {"sa2", Content::song, plain<foreign_song_loader>},
    {"xms", Content::song, plain<foreign_song_loader>},

    {"cif", Content::instrument, plain<browsers::cif_file_loader>},
    {"fin", Content::instrument, plain<browsers::fin_file_loader>},
    {"ins", Content::instrument, plain<browsers::ins_file_loader>},
    {"sbi", Content::instrument, plain<browsers::sbi_file_loader>},
    {"sgi", Content::instrument, plain<browsers::sgi_file_loader>},

    {"bnk", Content::foreign_bank, plain<browsers::bnk_file_loader>},
    {"fib", Content::foreign_bank, plain<browsers::fib_file_loader>},
    {"ibk", Content::foreign_bank, plain<browsers::ibk_file_loader>},
};

}  // namespace

const FileType* find_file_type(std::string_view extension) {
    for (const FileType& type : kFileTypes) {
        // Compared exactly, so "XMS" would not find "xms".
        if (type.extension == extension) return &type;
    }
    // Callers have to check for null before they use the row. A row that is found stays valid for
    // the whole run, since the table is constant.
    return nullptr;
}

}  // namespace tools
