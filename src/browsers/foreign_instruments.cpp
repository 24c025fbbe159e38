#include "browsers/foreign_instruments.hpp"

#include "base/trace.hpp"
#include "browsers/chosen_file.hpp"
#include "engine/current_song.hpp"
#include "importers/instruments.hpp"
#include "workspace/editing_state.hpp"

namespace browsers {
namespace {

using namespace importers;
using namespace workspace;

void load(const char* trace_step, std::string_view extension) {
    base::trace(trace_step);
    const InstrumentImporter& importer = *find_instrument_importer(extension);
    const auto foreign = read_chosen_file(
        importer.title, [&](base::ByteView file) { return importer.read(file, configured_ins_layout()); });
    if (!foreign) return;
    store_instrument(engine::songdata, current_instrument, *foreign, instrument_path);
    load_flag = formats::LoadFlag::loaded;
}

}  // namespace

void cif_file_loader() { load("ZNKVEXT3:cif_file_loader", "cif"); }
void fin_file_loader() { load("ZNKVEXT3:fin_file_loader", "fin"); }
void ins_file_loader() { load("ZNKVEXT3:ins_file_loader", "ins"); }
void sbi_file_loader() { load("ZNKVEXT3:sbi_file_loader", "sbi"); }
void sgi_file_loader() { load("ZNKVEXT3:sgi_file_loader", "sgi"); }

}  // namespace browsers
