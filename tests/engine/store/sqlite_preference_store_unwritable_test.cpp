// Healthy files the game cannot write (read-only, in a read-only folder, locked by another
// program): their values are read, changes last the session, and the file is left exactly
// as it was.

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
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
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Opens nothing and fails the way SQLite reports a file that cannot be written.
WritableOpener failingWith(DatabaseFault fault, std::string message) {
    // Captures copies, because the parameters are gone by the time the store calls the opener.
    return [fault, message](const std::filesystem::path&) {
        DatabaseOpening opening;
        // Only the problem is filled in, so the store gets a reason but no connection.
        opening.problem = {fault, message};
        return opening;
    };
}

// Holds the records and the before-and-after checks that the tests share. The usual order is to
// write the records, take a snapshot of the folder, open the store under some obstacle, then
// compare the folder and finally reopen it.
class UnwritableStoreTest : public ::testing::Test {
protected:
    std::filesystem::path dataFolder() const { return folder.path() / "data"; }
    std::filesystem::path file() const { return dataFolder() / "prefs.db"; }

    // Sets the baseline of record 120 and name "Ada". The store closes on return, which clears its
    // log files away, so a snapshot taken afterwards holds the database alone.
    void writeRecords() {
        MemoryLog quiet;
        const auto store = SqlitePreferenceStore::open(file(), quiet);
        store->setInt("record", 120);
        store->setString("name", "Ada");
    }

    // Reads the records, then changes them for the session; the file must not see that.
    void expectRecordsReadAndChangesKeptForTheSession(SqlitePreferenceStore& store) {
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.getInt("record", 0), 120);
        EXPECT_EQ(store.getString("name", ""), "Ada");
        // Covers the three kinds of change: overwriting a value, adding a key and deleting one.
        // Saving them must not bring back the values on disk.
        store.setInt("record", 130);
        store.setInt("coins", 5);
        store.deleteKey("name");
        store.save();
        EXPECT_EQ(store.getInt("record", 0), 130);
        EXPECT_EQ(store.getInt("coins", 0), 5);
        EXPECT_FALSE(store.hasKey("name"));
    }

    // Opens the file the normal way, so the lock or permission must be gone by now. Call it after
    // comparing folder contents, since a writable opening may touch the files itself.
    void expectRecordsOnDiskAsBefore() {
        MemoryLog quiet;
        const auto store = SqlitePreferenceStore::open(file(), quiet);
        EXPECT_EQ(store->getInt("record", 0), 120);
        EXPECT_EQ(store->getString("name", ""), "Ada");
        // "coins" existed only in the session; finding it here would mean that a change had leaked
        // into the file.
        EXPECT_FALSE(store->hasKey("coins"));
    }

    orbivore::testing::TemporaryFolder folder;
    MemoryLog log;
};

TEST_F(UnwritableStoreTest, AFileThatCannotBeWrittenIsReadWithOneWarningAndLeftAsItWas) {
    struct UnwritableCase {
        std::string name;
        DatabaseFault fault;
        // The reason is the opener's own message and must appear in the warning unchanged; the two
        // fields below it are wording that the store adds for that kind of fault.
        std::string reason;
        std::string saysWhy;
        std::string saysWhatToDo;
    };
    const std::vector<UnwritableCase> cases{
        {"read-only", DatabaseFault::ReadOnly, "the file is read-only", "cannot be written",
         "Make the file and its folder " + dataFolder().string() + " writable"},
        {"locked", DatabaseFault::InUse, "database is locked", "is locked by another program",
         "probably another copy of the game"},
        {"failing otherwise", DatabaseFault::Unavailable, "disk I/O error", "could not be opened for writing",
         "has free space"},
    };

    for (const UnwritableCase& unwritable : cases) {
        SCOPED_TRACE(unwritable.name);
        // All cases use the same path, so each starts by clearing what the last one left. Removing
        // a folder that does not exist yet is no error.
        std::filesystem::remove_all(dataFolder());
        writeRecords();
        const auto before = folderContents(dataFolder());
        MemoryLog caseLog;

        {
            // Only the opening for writing is replaced. The file is in fact healthy and writable,
            // so the values come from a real read, and an unwanted write would succeed and show up
            // in the comparison below.
            const auto store = SqlitePreferenceStore::open(file(), caseLog,
                                                           failingWith(unwritable.fault, unwritable.reason));
            expectRecordsReadAndChangesKeptForTheSession(*store);
        }
        // Asserted because the next line indexes the first warning. A failure here ends the whole
        // test, including the remaining cases.
        ASSERT_EQ(caseLog.warnings().size(), 1u);
        const std::string warning = caseLog.warnings()[0];
        EXPECT_THAT(warning, HasSubstr(file().string()));
        EXPECT_THAT(warning, HasSubstr(unwritable.saysWhy));
        EXPECT_THAT(warning, HasSubstr(unwritable.reason));
        EXPECT_THAT(warning, HasSubstr("changes last only until the game quits"));
        EXPECT_THAT(warning, HasSubstr(unwritable.saysWhatToDo));
        EXPECT_EQ(folderContents(dataFolder()), before);  // same bytes, same name, no -wal or -shm
        expectRecordsOnDiskAsBefore();
    }
}

TEST_F(UnwritableStoreTest, ADamagedFileThatCannotBeWrittenStartsEmptyAndIsNotMovedAside) {
    // No store has run yet to create the folder, and writeFile does not create one.
    std::filesystem::create_directories(dataFolder());
    orbivore::testing::writeFile(file(), std::string(5000, '\x5a'));
    const auto before = folderContents(dataFolder());

    {
        const auto store = SqlitePreferenceStore::open(
            file(), log, failingWith(DatabaseFault::ReadOnly, "the file is read-only"));
        EXPECT_FALSE(store->persistent());
        EXPECT_THAT(store->entries(), IsEmpty());
        store->setInt("record", 5);
        EXPECT_EQ(store->getInt("record", 0), 5);
    }
    ASSERT_EQ(log.warnings().size(), 1u);
    // Both failures, the one to write and the one to read, are reported in a single warning.
    EXPECT_THAT(log.warnings()[0], HasSubstr("reading it without writing failed too"));
    EXPECT_THAT(log.warnings()[0], HasSubstr("only until the game quits"));
    // The same names and bytes as before: a damaged file is moved aside only when the store could
    // open it for writing.
    EXPECT_EQ(folderContents(dataFolder()), before);
}

TEST_F(UnwritableStoreTest, AFileLockedForWritingByAnotherProgramIsStillRead) {
    writeRecords();
    OtherConnection other(file());
    // In write-ahead mode the open transaction would keep its changes in a separate log. The
    // switch rewrites the file's header, so it has to come before the snapshot.
    other.run("PRAGMA journal_mode=DELETE");  // the other program writes in place, behind a journal
    const auto before = folderContents(dataFolder());
    // Reserves the right to write, which blocks other writers but still lets readers in.
    other.run("BEGIN IMMEDIATE");
    other.run("INSERT INTO prefs VALUES('pending', 1, 1)");

    {
        const auto store = SqlitePreferenceStore::open(file(), log);
        // The inserted row is not committed, so a reader sees the file as it was before the
        // transaction.
        EXPECT_FALSE(store->hasKey("pending"));
        expectRecordsReadAndChangesKeptForTheSession(*store);
    }
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], HasSubstr("is locked by another program"));
    EXPECT_THAT(log.warnings()[0], HasSubstr("Its values are loaded"));

    // Rolling back discards the pending row and its journal, which the folder comparison below
    // would otherwise report as an added file.
    other.run("ROLLBACK");
    EXPECT_EQ(folderContents(dataFolder()), before);
    expectRecordsOnDiskAsBefore();
}

TEST_F(UnwritableStoreTest, AFileLockedEvenForReadingStartsEmptyAndKeepsItsValues) {
    writeRecords();
    OtherConnection other(file());
    // Needed for the exclusive lock below to keep readers out; in write-ahead mode they could
    // still read.
    other.run("PRAGMA journal_mode=DELETE");
    const auto before = folderContents(dataFolder());
    other.run("BEGIN EXCLUSIVE");
    other.run("INSERT INTO prefs VALUES('pending', 1, 1)");

    {
        const auto store = SqlitePreferenceStore::open(file(), log);
        EXPECT_FALSE(store->persistent());
        // Unlike in the test above, even reading is refused, so there are no values to load and
        // the session starts with none.
        EXPECT_THAT(store->entries(), IsEmpty());
    }
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], HasSubstr("another copy of the game"));
    EXPECT_THAT(log.warnings()[0], HasSubstr("only until the game quits"));

    other.run("ROLLBACK");
    EXPECT_EQ(folderContents(dataFolder()), before);
    expectRecordsOnDiskAsBefore();
}

// Gives a file or folder the given permissions until the end of the scope.
class PermissionsForAWhile {
public:
    PermissionsForAWhile(std::filesystem::path path, std::filesystem::perms perms)
        : path_(std::move(path)), saved_(std::filesystem::status(path_).permissions()) {
        std::filesystem::permissions(path_, perms);
    }
    // A copy would restore the permissions a second time, at the end of its own scope.
    PermissionsForAWhile(const PermissionsForAWhile&) = delete;
    PermissionsForAWhile& operator=(const PermissionsForAWhile&) = delete;
    // Restoring lets the test reopen the folder for writing and lets the next case remove it.
    ~PermissionsForAWhile() { std::filesystem::permissions(path_, saved_); }

private:
    std::filesystem::path path_;
    std::filesystem::perms saved_;
};

TEST_F(UnwritableStoreTest, AReadOnlyFileOrFolderIsReadAndLeftAsItWas) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes through file permissions; the injected failures above cover these paths";
    }
    using std::filesystem::perms;
    // The flag picks what becomes read-only: the database file itself, or the folder around it,
    // where no log files can then be created.
    const std::vector<std::pair<std::string, bool>> cases{{"a read-only file", false},
                                                          {"a read-only folder", true}};

    for (const auto& [name, folderReadOnly] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(dataFolder());
        writeRecords();
        const auto before = folderContents(dataFolder());
        MemoryLog caseLog;
        {
            // Declared before the store, so the store closes while the permissions still apply.
            // The folder keeps its execute bit, without which the file inside could not be reached
            // at all.
            const PermissionsForAWhile readOnly(
                folderReadOnly ? dataFolder() : file(),
                folderReadOnly ? perms::owner_read | perms::owner_exec : perms::owner_read);
            const auto store = SqlitePreferenceStore::open(file(), caseLog);
            expectRecordsReadAndChangesKeptForTheSession(*store);
            // Compared while the store is open, to catch log files that closing would remove; the
            // check after the scope covers what closing itself does.
            EXPECT_EQ(folderContents(dataFolder()), before);
        }
        ASSERT_EQ(caseLog.warnings().size(), 1u);
        EXPECT_THAT(caseLog.warnings()[0], HasSubstr("cannot be written"));
        EXPECT_EQ(folderContents(dataFolder()), before);
        expectRecordsOnDiskAsBefore();
    }
}

}  // namespace
}  // namespace orbivore::engine
