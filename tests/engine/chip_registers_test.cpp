/*
 * Checks which register writes reach the recorder, both through the cache shared by the write
 * functions and from chip detection, which must not use it.
 */
#include "engine/chip_registers.hpp"

#include <gmock/gmock.h>

#include "drive/run.hpp"

namespace engine {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;

TEST(ChipRegisters, AllWritersShareOneCache) {
    drive::Recorder recorder;
    opl3out(0x20, 0);
    opl_write_slow(0x20, 0);
    opl_write_slow(0x105, 1);
    opl_write_bank2(0x05, 1);
    opl_write_fast(0x205, 1);  // the same register on the wire, but a slot of its own
    EXPECT_THAT(recorder.writes(), ElementsAre(FieldsAre(0x20, 0, _), FieldsAre(0x105, 1, _), FieldsAre(0x105, 1, _)));
}

TEST(ChipRegisters, DetectionWritesPastTheCacheAndGivesUpWithoutAChip) {
    // Each outcome runs twice in a row. Were detection to go through the cache, the second run
    // would lose writes that repeat the first.
    for (const bool chip : {false, false, true, true}) {
        bool found = !chip;
        drive::Run run{[&] { found = detect_OPL3(); }, {.chip = chip}};
        EXPECT_EQ(found, chip);
        EXPECT_EQ(run.writes().size(), chip ? 6 : 4);
    }
}

}  // namespace
}  // namespace engine
