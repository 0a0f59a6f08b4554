// setIntIfGreater: a record that only ever goes up, however many copies of the game write
// the same file and whichever writes last.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/host/file_log.h"
#include "engine/store/sqlite_preference_store.h"
#include "store_test_files.h"
#include "support/temporary_folder.h"

namespace orbivore::engine {
namespace {

class ConditionalWrite : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePreferenceStore> openStore() { return SqlitePreferenceStore::open(file(), log); }
    std::filesystem::path file() const { return folder.path() / "prefs.db"; }

    orbivore::testing::TemporaryFolder folder;
    MemoryLog log;
};

struct ConditionalCase {
    const char* name;
    const char* storedRow;  // the row another program left, as SQL values; null for none
    bool stored;            // whether 10 is stored over it
    std::int32_t reads;     // what the key reads as an integer afterwards (default -1)
};

class ConditionalWriteCases : public ConditionalWrite,
                              public ::testing::WithParamInterface<ConditionalCase> {};

TEST_P(ConditionalWriteCases, TenIsStoredOverNothingLessOrWhatTheGameCannotReadAsAnInteger) {
    const ConditionalCase& c = GetParam();
    openStore();  // creates the table
    if (c.storedRow) {
        orbivore::testing::OtherConnection other(file());
        other.run(std::string("INSERT INTO prefs(key, kind, value) VALUES('record', ") + c.storedRow + ")");
    }
    const auto store = openStore();
    EXPECT_EQ(store->setIntIfGreater("record", 10), c.stored);
    EXPECT_EQ(store->getInt("record", -1), c.reads);
    EXPECT_EQ(openStore()->getInt("record", -1), c.reads) << "the file holds what the session reads";
    EXPECT_THAT(log.warnings(), ::testing::Each(::testing::HasSubstr("cannot read")));
}

INSTANTIATE_TEST_SUITE_P(Rows, ConditionalWriteCases,
                         ::testing::Values(ConditionalCase{"Missing", nullptr, true, 10},
                                           ConditionalCase{"Smaller", "1, 9", true, 10},
                                           ConditionalCase{"Equal", "1, 10", false, 10},
                                           ConditionalCase{"Larger", "1, 430", false, 430},
                                           ConditionalCase{"Negative", "1, -5", true, 10},
                                           ConditionalCase{"Real", "2, 99.5", true, 10},
                                           ConditionalCase{"Text", "3, '900'", true, 10},
                                           ConditionalCase{"BeyondAnInt", "1, 4294967296", true, 10}),
                         [](const ::testing::TestParamInfo<ConditionalCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(ConditionalWrite, ARecordOnlyGoesUpWhicheverCopyOfTheGameWritesLast) {
    // Both copies start on the same file and read no record.
    const auto first = openStore();
    const auto second = openStore();
    for (std::int32_t score = 10; score <= 430; score += 10)
        EXPECT_TRUE(first->setIntIfGreater("VetraScore", score));
    // The second copy's round ends later, lower: its cache still says no record.
    EXPECT_EQ(second->getInt("VetraScore", 0), 0);
    for (std::int32_t score = 10; score <= 420; score += 10)
        EXPECT_FALSE(second->setIntIfGreater("VetraScore", score)) << score;
    EXPECT_EQ(second->getInt("VetraScore", 0), 430) << "the second copy now reads the first one's record";
    EXPECT_TRUE(second->setIntIfGreater("VetraScore", 440));
    EXPECT_FALSE(first->setIntIfGreater("VetraScore", 435));
    EXPECT_EQ(first->getInt("VetraScore", 0), 440);

    // The reset button deletes the record, whatever it was.
    first->deleteKey("VetraScore");
    EXPECT_TRUE(first->setIntIfGreater("VetraScore", 20));
    EXPECT_EQ(openStore()->getInt("VetraScore", 0), 20);
    EXPECT_THAT(log.warnings(), ::testing::IsEmpty());
}

TEST_F(ConditionalWrite, AFileLockedByAnotherProgramIsLoggedAndTheSessionComparesWithWhatItRead) {
    const auto store = openStore();
    store->setInt("VetraScore", 100);
    orbivore::testing::OtherConnection other(file());
    other.run("BEGIN EXCLUSIVE");
    EXPECT_FALSE(store->setIntIfGreater("VetraScore", 90));
    EXPECT_TRUE(store->setIntIfGreater("VetraScore", 120));
    EXPECT_EQ(store->getInt("VetraScore", 0), 120) << "the value holds for the session";
    other.run("ROLLBACK");
    ASSERT_EQ(log.warnings().size(), 2u);
    EXPECT_THAT(log.warnings()[0], ::testing::AllOf(::testing::HasSubstr("VetraScore"),
                                                    ::testing::HasSubstr("free disk space")));
    EXPECT_EQ(openStore()->getInt("VetraScore", 0), 100) << "the file kept what it held";
}

}  // namespace
}  // namespace orbivore::engine
