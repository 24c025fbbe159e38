/*
 * Builds small instrument banks in memory and checks what the BNK, FIB and IBK importers make of
 * them. A test patches a File at fixed offsets, passes it through `read` and looks at the entries.
 * The outcome is either an error, with no bank at all, or a bank that may be marked as damaged, so
 * the two are checked apart.
 */
#include "importers/banks.hpp"

#include "importers/fixture.hpp"

namespace importers::test {
namespace {

formats::Loaded<Bank> read(std::string_view extension, const File& file) {
    return find_bank_importer(extension)->read(file.as(extension));
}

TEST(Banks, BnkEntriesPointAtTheirRecords) {
    // Name slots are 12 bytes long: the record number, a use flag, and the name from byte 3 on.
    // Slot 1 points at record 1, which lies 30 bytes after record 0.
    File file = bnk(2).put(kNamesAt + 12, {1, 0, 1}).text(kNamesAt + 15, " SNARE").put(kRecordsAt, {2, 11});
    file.put(kRecordsAt + 30, {1, 7, 1, 5, 0xFD, 1, 3, 0, 2, 4, 0x46, 0, 1, 1, 0});
    file.put(kRecordsAt + 45, {2, 10, 7, 6, 8, 1, 7, 9, 11, 1, 0, 0, 1, 0x0F, 4});
    const auto bank = read("bnk", file);
    ASSERT_EQ(bank->entries.size(), 2U);
    EXPECT_FALSE(bank->damaged);

    const BankEntry& free = bank->entries[0];
    EXPECT_FALSE(free.in_use);
    EXPECT_EQ(free.voice_kind, VoiceKind::unknown);
    EXPECT_EQ(free.instrument.perc_voice, engine::kMelodic);

    const BankEntry& snare = bank->entries[1];
    EXPECT_TRUE(snare.in_use);
    EXPECT_EQ(snare.name, "SNARE");
    EXPECT_EQ(snare.voice_kind, VoiceKind::percussion);
    // Fields are cut to the width of their register: level 0x46 keeps 6 and joins scaling 1 as 1
    // << 6 | 6 = 46, and waveform 0x0F becomes 07.
    EXPECT_EQ(hex(snare.instrument), "55 AA 46 8B 12 67 34 89 07 04 0B 00 00 02");
}

TEST(Banks, ABnkOfVersionZeroReadsAsOneOfVersionOne) {
    const File file = bnk(2).put(kNamesAt + 12, {1, 0, 1}).text(kNamesAt + 15, "SNARE").put(kRecordsAt + 30, {1, 7});
    const auto first = read("bnk", file);
    // `put` changes a file in place, so the patch goes to a copy.
    const auto zero = read("bnk", File(file).put(0, {0, 0}));
    ASSERT_TRUE(zero);
    ASSERT_EQ(zero->entries.size(), 2U);
    EXPECT_FALSE(zero->damaged);
    EXPECT_EQ(zero->entries[1].name, "SNARE");
    EXPECT_EQ(zero->entries[1].instrument, first->entries[1].instrument);
    EXPECT_EQ(zero->entries[1].instrument.perc_voice, engine::kSnareDrum);
}

TEST(Banks, BnkLimitsAndErrors) {
    const auto large = read("bnk", bnk(5000));
    EXPECT_EQ(large->entries.size(), 4096U);
    EXPECT_EQ(large->declared_entries, 5000);

    // Both bytes of the version count: the 0 that passes in {0, 0} fails in {0, 1}.
    for (const Bytes& version : {Bytes{1, 1}, Bytes{2, 0}, Bytes{0, 1}}) {
        EXPECT_EQ(read("bnk", bnk(1).put(0, version)).error(), LoadError::unknown_version);
    }
    EXPECT_EQ(read("bnk", bnk(1).word(8, 2)).error(), LoadError::corrupted);
    EXPECT_EQ(read("bnk", bnk(1).cut(27)).error(), LoadError::corrupted);
    EXPECT_TRUE(read("bnk", bnk(1).put(12, {0xFF, 0xFF, 0xFF, 0xFF}))->damaged);

    const auto stray_index = read("bnk", bnk(3).word(kNamesAt + 12, 999));
    EXPECT_TRUE(stray_index->damaged);
    // Slot 2 names a good record, yet only slot 0 comes out, because reading ends at the first
    // stray number.
    EXPECT_EQ(stray_index->entries.size(), 1U);
}

TEST(Banks, FibEntriesFallBackOnTheirFileName) {
    File file = File().text(0, "FIB\xF4").word(4, 2).text(18, " Piano ").text(56, "bell.fin").put(95, Bytes(11, 7));
    const auto bank = read("fib", file.text(106, "FIB\xF4"));
    ASSERT_EQ(bank->entries.size(), 2U);
    EXPECT_FALSE(bank->damaged);
    EXPECT_FALSE(bank->entries[0].in_use);
    EXPECT_EQ(bank->entries[0].name, "Piano");

    const auto song = engine::make_empty_song();
    song->data.instruments[9].perc_voice = engine::kHiHat;
    // Storing replaces the percussion voice too: the hi-hat set above is gone, and the last byte
    // is 00.
    store_bank_entry(song->data, 9, bank->entries[1]);
    EXPECT_EQ(hex(song->data.instruments[9]), "07 07 07 07 07 07 07 07 03 03 07 00 00 00");
    EXPECT_EQ(engine::instrument_description(song->data, 9), "BELL");

    // A broken closing mark still leaves a bank. The next line breaks the opening mark of the same
    // file as well, and that is an error.
    EXPECT_TRUE(read("fib", file.text(106, "x"))->damaged);
    EXPECT_EQ(read("fib", file.text(0, "x")).error(), LoadError::corrupted);
}

TEST(Banks, IbkHas128Entries) {
    // Instruments take 16 bytes from 4 on, and names 9 bytes from 4 + 128 * 16 = 2052 on. A single
    // nonzero byte, the last of entry 0, is enough to count it as in use.
    File file =
        File(3204).text(0, "IBK\x1A").put(4 + 15, {1}).put(4 + 127 * 16, kRegisters).text(2052 + 127 * 9, "LAST");
    const auto bank = read("ibk", file);
    ASSERT_EQ(bank->entries.size(), 128U);
    EXPECT_TRUE(bank->entries[0].in_use);
    EXPECT_FALSE(bank->entries[1].in_use);
    EXPECT_EQ(bank->entries[127].name, "LAST");
    EXPECT_EQ(hex(bank->entries[127].instrument), kFromStandardOrder);
    EXPECT_TRUE(read("ibk", file.cut(3203))->damaged);
}

}  // namespace
}  // namespace importers::test
