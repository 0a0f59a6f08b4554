// Damaged, locked and unusable files: the store must keep the game running and lose nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/file_log.h"
#include "engine/store/sqlite_preference_store.h"
#include "engine/store/store_test_files.h"
#include "support/temporary_folder.h"

namespace orbivore::engine {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

using orbivore::testing::OtherConnection;
using orbivore::testing::readFile;
using orbivore::testing::writeFile;

// Every moved-aside database in the folder, without the log files that moved along.
std::vector<std::filesystem::path> movedAsideFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The log files keep their suffix when they move, so "prefs.db.corrupt-N-wal" is filtered
        // out here and counts of moved-aside databases stay exact.
        if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    // directory_iterator promises no order. Sorting by name lets a test index the result, which
    // relies on a later moved-aside file getting a name that sorts after the earlier ones.
    std::sort(found.begin(), found.end());
    return found;
}

// Gives each test its own folder and log. Stores are locals of the test body, so they close before
// these members are destroyed.
class PreferenceStoreRecoveryTest : public ::testing::Test {
protected:
    // Every call opens the file anew. When the result is not kept, the store closes again at the
    // end of that statement.
    std::unique_ptr<SqlitePreferenceStore> openStore() { return SqlitePreferenceStore::open(file(), log); }
    std::filesystem::path file() const { return folder.path() / "prefs.db"; }

    orbivore::testing::TemporaryFolder folder;
    MemoryLog log;
};

// Three kinds of damage run through the same checks: bytes that are no database at all, a valid
// database with the wrong columns, and a real store broken past its first page. Each must end as
// one warning, one untouched copy and a working new store.
TEST_F(PreferenceStoreRecoveryTest, DamagedFilesAreMovedAsideIntactAndAFreshStoreWorks) {
    // Longer than one 4096-byte page, and without the header that SQLite expects at the start of a
    // database.
    const std::string garbage(5000, '\x5a');
    struct DamageCase {
        std::string name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const std::vector<DamageCase> cases{
        {"garbage bytes", [&](const std::filesystem::path& file) { writeFile(file, garbage); }},
        {"a foreign table layout",
         [](const std::filesystem::path& file) {
             // SQLite itself accepts this file, so only a check of the table's columns can reject
             // it. The temporary connection closes with the statement and leaves no lock behind.
             OtherConnection(file).run("CREATE TABLE prefs(name TEXT, score REAL)");
         }},
        {"a store with a page overwritten",
         [&](const std::filesystem::path& file) {
             {
                 // A separate log keeps the set-up out of the warnings counted below.
                 MemoryLog quiet;
                 // The enclosing scope closes the store first, which brings the write-ahead log
                 // into the main file, so the overwrite below hits the pages that hold the rows.
                 const auto store = SqlitePreferenceStore::open(file, quiet);
                 // 200 values of 100 bytes make over 20,000 bytes, so the range overwritten below,
                 // from 4096 up to 9096, lies inside the file.
                 for (int index = 0; index < 200; ++index) {
                     store->setString("key" + std::to_string(index), std::string(100, 'v'));
                 }
             }
             // Opening for both reading and writing keeps the existing contents; out alone would
             // truncate the file.
             std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
             stream.seekp(4096);  // the second page onwards
             stream.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
         }},
    };

    for (const DamageCase& damageCase : cases) {
        SCOPED_TRACE(damageCase.name);
        // A new folder for each case, so that one case's moved-aside file is not counted in the
        // next.
        orbivore::testing::TemporaryFolder caseFolder;
        const std::filesystem::path file = caseFolder.path() / "prefs.db";
        damageCase.damage(file);
        // Taken before the store opens, because opening renames the damaged file and puts a new
        // one in its place.
        const std::string damagedBytes = readFile(file);
        MemoryLog caseLog;

        {
            const auto store = SqlitePreferenceStore::open(file, caseLog);
            EXPECT_TRUE(store->persistent());
            // Written only by the page-overwrite case: the new store starts empty and does not
            // salvage rows from the damaged one.
            EXPECT_FALSE(store->hasKey("key0"));
            store->setInt("fresh", 1);
        }
        // The second opening uses the same log, so the single warning expected below also proves
        // that the new file is healthy.
        EXPECT_EQ(SqlitePreferenceStore::open(file, caseLog)->getInt("fresh", 0), 1);

        ASSERT_EQ(caseLog.warnings().size(), 1u);
        EXPECT_THAT(caseLog.warnings()[0], HasSubstr(file.string()));
        EXPECT_THAT(caseLog.warnings()[0], HasSubstr("Moved it aside"));
        const auto movedAside = movedAsideFiles(caseFolder.path());
        ASSERT_EQ(movedAside.size(), 1u);
        EXPECT_TRUE(readFile(movedAside[0]) == damagedBytes);  // not EXPECT_EQ: it would print every byte
    }
}

TEST_F(PreferenceStoreRecoveryTest, TheLogFilesMoveAlongAndEarlierMovedAsideFilesAreNeverOverwritten) {
    writeFile(file(), "first damaged file, which is long enough to have a header");
    writeFile(folder.path() / "prefs.db-wal", "first log");
    // Moves the first file aside, creates a fresh database and closes it, which leaves the path
    // free for the second damaged file.
    openStore();
    writeFile(file(), "second damaged file, also long enough to have a header");
    openStore();

    const auto movedAside = movedAsideFiles(folder.path());
    ASSERT_EQ(movedAside.size(), 2u);
    EXPECT_THAT(readFile(movedAside[0]), HasSubstr("first damaged"));
    EXPECT_EQ(readFile(movedAside[0].string() + "-wal"), "first log");
    EXPECT_THAT(readFile(movedAside[1]), HasSubstr("second damaged"));
    // The fresh store removed its own log when it closed, so the second file had none to take
    // along. A "-wal" here would be the first file's log under the wrong name.
    EXPECT_FALSE(std::filesystem::exists(movedAside[1].string() + "-wal"));
    EXPECT_EQ(log.warnings().size(), 2u);
}

TEST_F(PreferenceStoreRecoveryTest, UnreadableRowsAreSkippedWithAWarningAndTheRestLoads) {
    openStore()->setInt("good", 5);
    OtherConnection other(file());
    // One row for each way to be unreadable: a kind the store does not know, text under the
    // integer kind, 4294967296 (2^32, too wide for 32 bits) and 1e300, far above the largest float
    // of about 3.4e38.
    other.run(
        "INSERT INTO prefs VALUES('unknown kind', 9, 1), ('text as int', 1, 'x'), "
        "('too wide', 1, 4294967296), ('too large', 2, 1e300)");

    const auto store = openStore();
    EXPECT_EQ(store->getInt("good", 0), 5);
    for (const char* key : {"unknown kind", "text as int", "too wide", "too large"}) {
        EXPECT_FALSE(store->hasKey(key)) << key;
    }
    // One warning for each skipped row. Bad rows alone do not make the file count as damaged, so
    // nothing is moved aside.
    EXPECT_EQ(log.warnings().size(), 4u);
    EXPECT_THAT(movedAsideFiles(folder.path()), IsEmpty());
}

TEST_F(PreferenceStoreRecoveryTest, AFileLockedByAnotherProgramIsLeftInPlace) {
    OtherConnection other(file());
    // Built by hand with the store's own columns, so the file stays in SQLite's default
    // rollback-journal mode. There an exclusive transaction shuts out readers too; in write-ahead
    // mode they would still get in.
    other.run(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
    other.run("INSERT INTO prefs VALUES('kept', 1, 8)");
    other.run("BEGIN EXCLUSIVE");

    {
        const auto store = openStore();
        EXPECT_FALSE(store->persistent());
        store->setInt("session only", 1);
        EXPECT_EQ(store->getInt("session only", 0), 1);
    }
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], HasSubstr(file().string()));
    EXPECT_THAT(log.warnings()[0], HasSubstr("another copy of the game"));
    EXPECT_THAT(movedAsideFiles(folder.path()), IsEmpty());

    other.run("COMMIT");
    // Once the lock is gone the old value is back, so the session in memory neither replaced nor
    // emptied the file.
    EXPECT_EQ(openStore()->getInt("kept", 0), 8);
}

TEST_F(PreferenceStoreRecoveryTest, AFolderThatCannotBeCreatedFallsBackToMemory) {
    // A plain file stands where the folder would have to be, so creating the folder fails for any
    // user, whatever the permissions.
    writeFile(folder.path() / "plain file", "in the way");
    const std::filesystem::path file = folder.path() / "plain file" / "prefs.db";

    const auto store = SqlitePreferenceStore::open(file, log);
    EXPECT_FALSE(store->persistent());
    store->setString("name", "Ada");
    // Saving with no file behind the store must pass quietly; the count below allows only the
    // warning from opening.
    store->save();
    EXPECT_EQ(store->getString("name", ""), "Ada");
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], HasSubstr(file.string()));
    EXPECT_THAT(log.warnings()[0], HasSubstr("only until the game quits"));
}

TEST_F(PreferenceStoreRecoveryTest, AFailedWriteIsLoggedWithTheKeyAndTheValueStillHolds) {
    // Opened before the lock is taken, so the store has its file and only the later write fails.
    const auto store = openStore();
    OtherConnection other(file());
    other.run("BEGIN IMMEDIATE");  // holds the write lock past the store's busy timeout

    store->setInt("volume", 5);
    EXPECT_EQ(store->getInt("volume", 0), 5);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], HasSubstr("\"volume\""));
    other.run("ROLLBACK");
}

}  // namespace
}  // namespace orbivore::engine
