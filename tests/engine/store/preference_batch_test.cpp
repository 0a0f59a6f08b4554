// Batches of preference writes: committed together, all or none, also when the writer dies
// between two of them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/host/file_log.h"
#include "engine/store/memory_preference_store.h"
#include "engine/store/sqlite_preference_store.h"
#include "support/temporary_folder.h"

namespace orbivore::engine {
namespace {

// A purchase: the skin owned and the balance after paying for it.
PreferenceWrites purchase() {
    // The order matters to the tests below: after the first write the skin is owned but not yet
    // paid for, the half-done state that must not reach the file.
    return PreferenceWrites().setInt("Ember(Clone)", 7).setInt("money", 3500);
}

// Every store a test opens here uses the same file and log, so opening again after a store has
// closed shows what really reached the disk.
class PreferenceBatchTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePreferenceStore> openStore() { return SqlitePreferenceStore::open(file(), log); }
    std::filesystem::path file() const { return folder.path() / "prefs.db"; }

    orbivore::testing::TemporaryFolder folder;
    MemoryLog log;
};

TEST_F(PreferenceBatchTest, EveryWriteOfACommittedBatchIsStoredInOrderAndSurvivesAReopen) {
    {
        // The inner scope closes this store before the file is opened again, so the second half
        // reads from the file and not from the first store's memory.
        const auto store = openStore();
        store->setString("gone", "soon");
        // The key money is written twice and gone is deleted after being stored earlier, so both
        // checks depend on the writes being applied in the order given.
        store->commit(PreferenceWrites()
                          .setInt("money", 1)
                          .setFloat("musicVolume", -6.5f)
                          .setString("SelectedPlayer", "Ember")
                          .deleteKey("gone")
                          .setInt("money", 3500));
        EXPECT_EQ(store->getInt("money", 0), 3500) << "the later write to a key wins";
        EXPECT_FALSE(store->hasKey("gone"));
    }
    const auto reopened = openStore();
    EXPECT_EQ(reopened->getInt("money", 0), 3500);
    EXPECT_EQ(reopened->getFloat("musicVolume", 0), -6.5f);
    EXPECT_EQ(reopened->getString("SelectedPlayer", "none"), "Ember");
    EXPECT_FALSE(reopened->hasKey("gone"));
    EXPECT_THAT(log.warnings(), ::testing::IsEmpty());
}

// The child process stands for the game: it writes the starting balance, then commits the
// purchase and is killed at the moment the case names, as a crash or a power cut would kill
// it. Whatever the moment, the file holds the whole purchase or none of it.
enum class KillMoment { AfterTheFirstWrite, AfterTheLastWriteBeforeTheCommit, AfterTheCommit };

struct KillCase {
    const char* name;
    KillMoment moment;
    bool purchaseStored;
};

class KilledWriterTest : public PreferenceBatchTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledWriterTest, FindsTheWholePurchaseOrNoneOfIt) {
    const KillCase& kill = GetParam();
    // No store is open in the parent at this point: an SQLite connection must not be carried
    // across a fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        MemoryLog childLog;
        auto store = SqlitePreferenceStore::open(file(), childLog);
        // Stored on its own before the batch, so 5000 is in the file whichever moment the case
        // picks.
        store->setInt("money", 5000);
        const std::size_t writes = purchase().writes().size();
        // Runs between the writes and receives how many are done. With two writes, 1 means the
        // skin alone is written, and 2 means both are but the commit has not happened.
        store->setBetweenBatchWrites([&](std::size_t written) -> Result<void> {
            // SIGKILL cannot be caught, so no destructor runs and no rollback is made in the
            // child.
            if (kill.moment == KillMoment::AfterTheFirstWrite && written == 1) raise(SIGKILL);
            if (kill.moment == KillMoment::AfterTheLastWriteBeforeTheCommit && written == writes)
                raise(SIGKILL);
            return {};
        });
        store->commit(purchase());
        // The kill for the AfterTheCommit case. It also ends a child whose hook did not fire, and
        // the stored purchase then fails the other cases.
        raise(SIGKILL);
        _exit(0);  // not reached
    }
    int status = 0;
    // Waits until the child is gone, so its file locks are released before the parent opens the
    // store.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer must die, not end";

    const auto store = openStore();
    // Both keys are checked because either one alone could look right after half a purchase.
    EXPECT_EQ(store->hasKey("Ember(Clone)"), kill.purchaseStored);
    EXPECT_EQ(store->getInt("money", 0), kill.purchaseStored ? 3500 : 5000);
    EXPECT_THAT(log.warnings(), ::testing::IsEmpty()) << "a killed writer leaves a healthy file";
}

INSTANTIATE_TEST_SUITE_P(
    Store, KilledWriterTest,
    ::testing::Values(KillCase{"AfterTheFirstWrite", KillMoment::AfterTheFirstWrite, false},
                      KillCase{"BeforeTheCommit", KillMoment::AfterTheLastWriteBeforeTheCommit, false},
                      KillCase{"AfterTheCommit", KillMoment::AfterTheCommit, true}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(PreferenceBatchTest, AWriteThatFailsMidBatchLeavesTheFileWithNoneAndTheSessionWithAll) {
    {
        const auto store = openStore();
        store->setInt("money", 5000);
        // Fails once the first of the two writes is done, so there is a write to undo in the file.
        store->setBetweenBatchWrites([](std::size_t written) -> Result<void> {
            if (written == 1) return Error{"disk I/O error"};
            return {};
        });
        store->commit(purchase());
        EXPECT_EQ(store->getInt("Ember(Clone)", -1), 7) << "the session keeps the whole purchase";
        EXPECT_EQ(store->getInt("money", 0), 3500);
        // One warning for the batch, not one for each of its writes.
        ASSERT_EQ(log.warnings().size(), 1u);
        EXPECT_THAT(log.warnings()[0], ::testing::HasSubstr("disk I/O error"));
        EXPECT_THAT(log.warnings()[0], ::testing::HasSubstr("none of them"));

        // The transaction was rolled back, so the connection takes writes again.
        store->setBetweenBatchWrites({});
        // Would not reach the file if the failed batch had left its transaction open; the reopened
        // store looks for this key.
        store->setInt("sfxVolume", 0);
    }
    const auto reopened = openStore();
    EXPECT_FALSE(reopened->hasKey("Ember(Clone)"));
    // The balance from before the batch, although the session had gone on with 3500.
    EXPECT_EQ(reopened->getInt("money", 0), 5000);
    EXPECT_TRUE(reopened->hasKey("sfxVolume"));
}

TEST_F(PreferenceBatchTest, ABatchWithANaNIsRefusedWhole) {
    const auto store = openStore();
    // The valid write comes first, so a check made while applying the writes would already have
    // stored it. Unlike after a disk error, the session does not keep the batch either.
    store->commit(PreferenceWrites().setInt("money", 3500).setFloat("musicVolume", std::nanf("")));
    EXPECT_FALSE(store->hasKey("money"));
    EXPECT_FALSE(store->hasKey("musicVolume"));
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], ::testing::HasSubstr("musicVolume"));
}

TEST(MemoryPreferenceBatch, StoresEveryWriteInOrder) {
    MemoryPreferenceStore store;
    store.setInt("gone", 1);
    store.commit(purchase().deleteKey("gone").setString("SelectedPlayer", "Ember"));
    EXPECT_EQ(store.getInt("Ember(Clone)", -1), 7);
    EXPECT_EQ(store.getInt("money", 0), 3500);
    EXPECT_EQ(store.getString("SelectedPlayer", "none"), "Ember");
    EXPECT_FALSE(store.hasKey("gone"));
    // Counts batches, so the four writes together make 1 and the setInt before them adds nothing.
    EXPECT_EQ(store.commits, 1);
}

}  // namespace
}  // namespace orbivore::engine
