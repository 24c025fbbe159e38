/*
 * Reads and writes files that hold one instrument or one four-operator pair, and puts the content
 * of such a file into a song. Both formats share the same code, steered by a constant Variant that
 * names the frame, the version limits and whether macro records follow. Reading opens the
 * container, unpacks its first block and parses one or two instruments from it; writing runs the
 * same record order backwards into a single block. The song itself changes only in put_instrument,
 * after a read has succeeded.
 */
#include "formats/instrument.hpp"

#include <algorithm>

#include "base/strings.hpp"
#include "engine/instrument_pairs.hpp"
#include "formats/container.hpp"
#include "formats/names.hpp"
#include "formats/old/records.hpp"

namespace formats {
namespace {

using namespace engine;

// The two formats differ in their frame and in whether the macro follows each instrument.
struct Variant {
    const FileFormat& format;
    bool has_macros;
    // Versions up to this one hold the old instrument record. At 0, versions from 1 upwards take
    // the current record.
    int last_old_version;
    int first_pair_version;
};
const Variant kPlain = {
    .format = kQ9i, .has_macros = false, .last_old_version = kLastOldVersion, .first_pair_version = 10};
const Variant kWithMacros = {.format = kQ9f, .has_macros = true, .last_old_version = 0, .first_pair_version = 2};

// Upper bound for one instrument: the longest description and both macro records are counted even
// for the plain format, so one buffer size serves both.
constexpr std::size_t kLongestInstrument =
    sizeof(tZENKOVRA_INS) + sizeof(base::BoundedString<255>) + sizeof(tREGISTER_TABLE) + sizeof(tDIS_FMREG_COL);

// The order of the reads is the file layout: record, length byte, text, then the macro records.
// Nothing is checked here; read_file asks the reader once at the end whether all of it went well.
StoredInstrument read_one(base::ByteReader& in, const Variant& variant, int version) {
    StoredInstrument stored;
    stored.instrument = version <= variant.last_old_version
                            ? import_old_instrument(in.record<tOLD_ZENKOVRA_INS>(), version)
                            : in.record<tZENKOVRA_INS>();
    stored.description = base::trim_trailing_blanks(in.text(in.u8()));
    if (variant.has_macros) {
        stored.fmreg_table = in.record<tREGISTER_TABLE>();
        stored.dis_fmreg_col = in.record<tDIS_FMREG_COL>();
    }
    return stored;
}

Loaded<InstrumentFile> read_file(base::ByteView bytes, const Variant& variant) {
    const Loaded<Container> file = open_file(variant.format, bytes);
    if (!file) return file.result();
    base::Bytes payload(2 * kLongestInstrument);
    // Cuts the buffer to what was really unpacked. Otherwise the unused tail would look like a
    // second instrument to the at_end test below. A failed unpack leaves no bytes to parse.
    payload.resize(file->unpack(0, payload).value_or(0));

    base::ByteReader in(payload);
    InstrumentFile content = {.first = read_one(in, variant, file->version),
                              .has_macros = variant.has_macros,
                              .knows_pairs = file->version >= variant.first_pair_version};
    // No field says that a pair follows: bytes left over after the first instrument are the only
    // sign of it.
    if (content.knows_pairs && !in.at_end()) content.second = read_one(in, variant, file->version);
    if (file->version <= variant.last_old_version) content.description_limit = kOldDescriptionLength;
    if (!in.ok()) return LoadError::corrupted;
    return content;
}

// Must mirror read_one field by field. The text is cut before its length is written, so that the
// byte and the text agree.
void write_one(base::ByteWriter& out, const Variant& variant, const tFIXED_SONGDATA& data, int instrument) {
    const std::string description = instrument_description(data, instrument).substr(0, kInstrumentDescriptionLength);
    out.record(data.instruments[instrument]);
    out.u8(base::length(description));
    out.text(description);
    if (!variant.has_macros) return;

    // The shared tables stay behind, and their numbers would mean something else in another song.
    tREGISTER_TABLE table = data.fmreg_tables[instrument];
    table.arpeggio_table = table.vibrato_table = 0;
    out.record(table);
    out.record(data.dis_fmreg_cols[instrument]);
}

base::Bytes write_file(const Variant& variant, const tFIXED_SONGDATA& data, int instrument) {
    base::ByteWriter out;
    // Either half selects the whole pair, and the first half is written first, because
    // put_instrument relies on that order.
    if (const auto pair = get_4op_pair_of(data, instrument)) {
        write_one(out, variant, data, pair->first);
        write_one(out, variant, data, pair->second);
    } else {
        write_one(out, variant, data, instrument);
    }
    return pack_file(variant.format, {}, {out.data()});
}

// The limit applies to the default description too, so a long file name can lose its pair suffix.
// Without macros in the file, the macro data already at the slot stays.
void put_one(tFIXED_SONGDATA& data, int slot, const InstrumentFile& file, const StoredInstrument& stored,
             const std::string& default_description) {
    const std::string& description = stored.description.empty() ? default_description : stored.description;
    set_instrument_description(data, slot, description.substr(0, file.description_limit));
    data.instruments[slot] = stored.instrument;
    if (!file.has_macros) return;
    data.fmreg_tables[slot] = stored.fmreg_table;
    data.dis_fmreg_cols[slot] = stored.dis_fmreg_col;
}

}  // namespace

Loaded<InstrumentFile> read_q9i(base::ByteView file) { return read_file(file, kPlain); }
Loaded<InstrumentFile> read_q9f(base::ByteView file) { return read_file(file, kWithMacros); }

base::Bytes write_q9i(const tFIXED_SONGDATA& data, int instrument) { return write_file(kPlain, data, instrument); }
base::Bytes write_q9f(const tFIXED_SONGDATA& data, int instrument) { return write_file(kWithMacros, data, instrument); }

void put_instrument(tFIXED_SONGDATA& data, int slot, const InstrumentFile& file, std::string_view path) {
    const std::string name = description_from_path(path);
    if (file.second) {
        // Instruments count from 1 to kInstruments, so this keeps first + 1 within the list.
        const int first = std::min(slot, kInstruments - 1);
        put_one(data, first, file, file.first, name + " [4OP 1/2]");
        put_one(data, first + 1, file, *file.second, name + " [4OP 2/2]");
        add_4op_flag(data, first);
    } else {
        put_one(data, slot, file, file.first, name);
        const auto pair = get_4op_pair_of(data, slot);
        // The slot may be either half of the pair, but the flag is removed by the first one. A
        // file too old to know pairs says nothing about them, so the flag stays.
        if (pair && file.knows_pairs) remove_4op_flag(data, pair->first);
    }
    update_4op_markers(data);
}

}  // namespace formats
