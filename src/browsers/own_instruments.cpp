/*
 * Reads one of two instrument file formats, each loader with its own title and reader, and puts
 * the result over the current instrument through take.
 */
#include "browsers/own_instruments.hpp"

#include "base/trace.hpp"
#include "browsers/chosen_file.hpp"
#include "engine/current_song.hpp"
#include "formats/instrument.hpp"
#include "workspace/editing_state.hpp"

namespace browsers {
namespace {

using namespace workspace;

void take(const formats::Loaded<formats::InstrumentFile>& file) {
    // Without a loaded file, the song and load_flag stay as they were.
    if (!file) return;
    formats::put_instrument(engine::songdata, current_instrument, *file, instrument_path);
    load_flag = formats::LoadFlag::loaded;
}

}  // namespace

void q9i_file_loader() {
    base::trace("ZNKVEXT3:q9i_file_loader");
    take(read_chosen_file(" Q9i LOADER ", formats::read_q9i));
}

void q9f_file_loader() {
    base::trace("ZNKVEXT3:q9f_file_loader");
    take(read_chosen_file(" Q9F LOADER ", formats::read_q9f));
}

}  // namespace browsers
