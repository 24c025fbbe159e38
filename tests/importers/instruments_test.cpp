/*
 * Checks the importers of single instruments and how their result is stored in a song. `read` runs
 * a file through the importer of its extension; the layout argument matters to INS files, which
 * carry no mark of their register order. Most cases use `kRegisters`, whose bytes all differ, so
 * that the expected text shows which order was applied. `store_instrument` is then tried on a slot
 * that already holds something.
 */
#include "importers/instruments.hpp"

#include "importers/fixture.hpp"

namespace importers::test {
namespace {

formats::Loaded<ForeignInstrument> read(std::string_view extension, const File& file,
                                        InsLayout layout = InsLayout::by_size) {
    return find_instrument_importer(extension)->read(file.as(extension), layout);
}

// These are 32 bytes, the least that is accepted; a name may follow.
File cif() { return File().text(0, "<CUD-FM-Instrument>\x1A").append(kRegisters).append({0xF0}); }
File sbi() { return File(52).text(0, "SBI\x1A").put(36, kRegisters); }

TEST(Instruments, EachFormatIsConverted) {
    struct Case {
        std::string_view extension;
        File file;
        std::string_view instrument, name;
    };
    // Oversized values are cut to their fields: attack 0xF1 to 1, waveform 7 to 3, and feedback
    // 0x0D to 5, which with the connection bit makes 5 << 1 | 1 = 0B.
    const Bytes sgi{0xF1, 2, 3, 4, 7, 5, 1, 0x46, 1, 0, 3, 0, 6, 7, 8, 9, 2, 10, 2, 11, 0, 1, 0, 1, 0x0D, 3};
    // Two of the INS files have 12 bytes and are told apart by the last two: 0x0E and 0 mean the
    // standard order, 0x10 and 0x30 the HSC order. 13 bytes mean the SAT order.
    const Case cases[] = {
        {"cif", cif(), kFromHscOrder, ""},
        {"cif", cif().text(32, "bell "), kFromHscOrder, "bell"},
        {"fin", File().text(12, "bell").put(39, Bytes(11, 7)), "07 07 07 07 07 07 07 07 07 07 07 00 00 00", "bell"},
        {"sbi", sbi().text(4, "bell").cut(60), kFromStandardOrder, "bell"},
        {"sgi", File().append(sgi), "55 AA 46 8B 12 67 34 89 03 02 0B 00 00 00", ""},
        {"ins", File(12).put(0, {1, 2}).put(10, {0x0E}), "01 02 00 00 00 00 00 00 00 00 0E 00 00 00", ""},
        {"ins", File(12).put(0, {1, 2}).put(10, {0x10, 0x30}), "02 01 00 00 00 00 00 00 00 00 00 00 03 00", ""},
        {"ins", File(13).put(0, kRegisters), kFromSatOrder, ""},
        // Too short for any order: taken, and nothing of it converted.
        {"ins", File().append({1, 2, 3, 4, 5}), "00 00 00 00 00 00 00 00 00 00 00 00 00 00", ""},
    };
    for (const Case& c : cases) {
        const auto loaded = read(c.extension, c.file);
        ASSERT_TRUE(loaded) << c.extension;
        EXPECT_EQ(hex(loaded->instrument), c.instrument) << c.extension;
        EXPECT_EQ(loaded->name, c.name) << c.extension;
    }
}

TEST(Instruments, AForcedInsLayoutTakesFilesOfAnySize) {
    EXPECT_EQ(hex(read("ins", File().append(kRegisters), InsLayout::hsc)->instrument), kFromHscOrder);
    // Missing bytes count as zero. The SAT order starts with the feedback, so the 1 ends up in the
    // eleventh place.
    EXPECT_EQ(hex(read("ins", File().append({1, 2}), InsLayout::sat)->instrument),
              "02 00 00 00 00 00 00 00 00 00 01 00 00 00");
}

TEST(Instruments, BadFilesAreRefused) {
    const std::pair<std::string_view, File> corrupted[] = {
        {"cif", cif().cut(31)}, {"cif", cif().text(0, "x")}, {"fin", File(49)},
        {"sbi", sbi().cut(51)}, {"sbi", sbi().text(0, "x")}, {"sgi", File(25)},
    };
    for (const auto& [extension, file] : corrupted) {
        EXPECT_EQ(read(extension, file).error(), LoadError::corrupted) << extension;
    }
    EXPECT_EQ(read("ins", File(32)).error(), LoadError::unknown_type);
}

TEST(Instruments, StoringKeepsWhatTheFileDoesNotHave) {
    const auto song = engine::make_empty_song();
    engine::tFIXED_SONGDATA& data = song->data;
    data.instruments[5] = {.panning = engine::kPanLeft, .perc_voice = engine::kTomTom};
    data.instrument_names[5] = "\xACiNS_05\xF7 old";

    store_instrument(data, 5, *read("cif", cif()), "/Sounds/BELL.CIF");
    // The file has no name of its own, so its file name is used in lower case. The label in front
    // of the old name stays.
    EXPECT_EQ(data.instrument_names[5].view(), "\xACiNS_05\xF7 bell.cif");
    EXPECT_EQ(data.instruments[5].panning, engine::kPanCenter);
    // CIF has no percussion voice, so the tom-tom stays, while the SGI file below sets the slot
    // back to melodic.
    EXPECT_EQ(data.instruments[5].perc_voice, engine::kTomTom);

    store_instrument(data, 5, *read("sgi", File(26)), "a.sgi");
    EXPECT_EQ(data.instruments[5].perc_voice, engine::kMelodic);
}

}  // namespace
}  // namespace importers::test
