// The file behind the store: which failures count as damage, and reading a file without
// writing anything beside it.

#include "engine/store/preference_database.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/file_log.h"
#include "engine/store/sqlite_preference_store.h"
#include "engine/store/store_test_files.h"
#include "support/temporary_folder.h"

namespace orbivore::engine {
namespace {

using orbivore::testing::folderContents;
using orbivore::testing::OtherConnection;

// The fault decides whether a file is treated as damaged, so a lock, a full disk or a missing
// permission must not land there: the data may be intact.
TEST(PreferenceDatabase, OnlyCorruptFilesAndFilesThatAreNoDatabaseCountAsDamaged) {
    struct CodeCase {
        int code;
        DatabaseFault fault;
    };
    // Extended codes are listed beside plain ones because SQLite keeps the plain code in the low
    // byte: SQLITE_CORRUPT_INDEX is 779, and 779 & 255 is 11, SQLITE_CORRUPT.
    const std::vector<CodeCase> cases{
        {SQLITE_CORRUPT, DatabaseFault::Damaged},
        {SQLITE_CORRUPT_INDEX, DatabaseFault::Damaged},
        {SQLITE_NOTADB, DatabaseFault::Damaged},
        {SQLITE_READONLY, DatabaseFault::ReadOnly},
        {SQLITE_READONLY_DIRECTORY, DatabaseFault::ReadOnly},
        {SQLITE_PERM, DatabaseFault::ReadOnly},
        {SQLITE_BUSY, DatabaseFault::InUse},
        {SQLITE_BUSY_RECOVERY, DatabaseFault::InUse},
        {SQLITE_LOCKED, DatabaseFault::InUse},
        {SQLITE_CANTOPEN, DatabaseFault::Unavailable},
        {SQLITE_IOERR_SHORT_READ, DatabaseFault::Unavailable},
        {SQLITE_FULL, DatabaseFault::Unavailable},
        {SQLITE_NOMEM, DatabaseFault::Unavailable},
        {SQLITE_ERROR, DatabaseFault::Unavailable},
    };
    for (const CodeCase& codeCase : cases) {
        EXPECT_EQ(databaseFaultOf(codeCase.code), codeCase.fault) << sqlite3_errstr(codeCase.code);
    }
}

class ReadingWithoutWritingTest : public ::testing::Test {
protected:
    // A folder name with the characters a file URI reads as its own syntax.
    std::filesystem::path dataFolder() const { return folder.path() / "odd ?#% &name"; }
    // The folder does not exist at the start. Opening a store creates it; the tests that write the
    // file themselves create it first.
    std::filesystem::path file() const { return dataFolder() / "prefs.db"; }

    orbivore::testing::TemporaryFolder folder;
    MemoryLog log;
};

TEST_F(ReadingWithoutWritingTest, AClosedStoreIsReadAndNoFileAppearsOrChanges) {
    {
        const auto store = SqlitePreferenceStore::open(file(), log);
        store->setInt("record", 120);
        store->setString("name", "Ada");
    }
    // Holds names and contents, so comparing it again later catches a changed byte as well as a
    // new file.
    const auto before = folderContents(dataFolder());
    ASSERT_EQ(before.size(), 1u);  // the closed store left no log beside it

    const Result<StoredValues> read = PreferenceDatabase::readWithoutWriting(file());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().values, (PreferenceValues{{"name", std::string("Ada")}, {"record", 120}}));
    EXPECT_EQ(folderContents(dataFolder()), before);
}

TEST_F(ReadingWithoutWritingTest, CommitsStillInTheLogOfAnotherConnectionAreRead) {
    std::filesystem::create_directories(dataFolder());
    // Stays open to the end of the test. Closing the last connection would copy the log into the
    // database and delete it, and the case would be gone.
    OtherConnection other(file());
    other.run("PRAGMA journal_mode=WAL");
    other.run(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
    other.run("INSERT INTO prefs VALUES('record', 1, 120)");  // committed to the log, not yet to the file
    const auto before = folderContents(dataFolder());
    // The database, its -wal and its -shm.
    ASSERT_EQ(before.size(), 3u);

    const Result<StoredValues> read = PreferenceDatabase::readWithoutWriting(file());
    ASSERT_TRUE(read) << read.error();
    // The value comes from the log; a reader that looked at the database file alone would miss it.
    EXPECT_EQ(read.value().values, (PreferenceValues{{"record", 120}}));
    const auto after = folderContents(dataFolder());
    ASSERT_EQ(after.size(), 3u);
    // Compared file by file and not as a whole folder, which leaves the -shm out.
    EXPECT_EQ(after.at("prefs.db"), before.at("prefs.db"));
    EXPECT_EQ(after.at("prefs.db-wal"), before.at("prefs.db-wal"));  // the index may note the reader
}

TEST_F(ReadingWithoutWritingTest, ADamagedFileIsReportedAndLeftAsItWas) {
    std::filesystem::create_directories(dataFolder());
    // A database starts with SQLite's fixed header text, which 5000 equal bytes cannot match, so
    // the file is refused as no database.
    orbivore::testing::writeFile(file(), std::string(5000, '\x5a'));
    const auto before = folderContents(dataFolder());

    const Result<StoredValues> read = PreferenceDatabase::readWithoutWriting(file());
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().find("not a database"), std::string::npos) << read.error();
    // Reading reports the damage but does not move the file aside or create an empty one in its
    // place.
    EXPECT_EQ(folderContents(dataFolder()), before);
}

}  // namespace
}  // namespace orbivore::engine
