/*
 * Exercises the preference store on a healthy file, from first opening to reopening after a crash.
 * Most tests write through one store, let its scope end, and read through a second store on the
 * same path, so a value that lived only in memory would be caught. The log is shared by all stores
 * of a test, and several tests require it to stay empty. The crash test ends a child process
 * without closing the store, then reads the file from the parent.
 */
#include "engine/store/sqlite_preference_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/host/file_log.h"
#include "support/temporary_folder.h"

namespace orbivore::engine {
namespace {

using namespace std::string_literals;

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePreferenceStore> openStore() { return SqlitePreferenceStore::open(file(), log); }
    // One level deeper than the temporary folder, so opening has to create a folder.
    std::filesystem::path file() const { return folder.path() / "data" / "prefs.db"; }

    orbivore::testing::TemporaryFolder folder;
    MemoryLog log;
};

TEST_F(SqlitePreferenceStoreTest, MissingKeysYieldTheCallersDefault) {
    const auto store = openStore();
    EXPECT_TRUE(store->persistent());
    // Opening alone creates the folder and the database, before any value is set.
    EXPECT_TRUE(std::filesystem::exists(file()));
    EXPECT_EQ(store->getInt("missing", 7), 7);
    EXPECT_EQ(store->getFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(store->getString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store->hasKey("missing"));
    EXPECT_THAT(log.warnings(), ::testing::IsEmpty());
}

TEST_F(SqlitePreferenceStoreTest, EachTypeRoundTripsInTheSessionAndAfterReopen) {
    // Zero and both ends of the 32-bit range, where a narrowed or unsigned value would show.
    const std::vector<std::pair<std::string, std::int32_t>> integers{
        {"zero", 0}, {"lowest", std::numeric_limits<std::int32_t>::min()}, {"highest", 2147483647}};
    // Floats that a detour through decimal text or a flush to zero could change: the smallest
    // denormal, the largest finite value, an infinity and a fraction with no exact binary form.
    const std::vector<std::pair<std::string, float>> reals{
        {"negativeZero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"infinite", -std::numeric_limits<float>::infinity()},
        {"third", 1.0f / 3.0f}};
    // The s suffix keeps all three characters of "a\0b"; as a plain C string it would end after
    // the "a". The long text is far bigger than a database page.
    const std::vector<std::pair<std::string, std::string>> texts{
        {"empty", ""}, {"unicode", "Zoë ✓ 軌道"}, {"withNul", "a\0b"s}, {"long", std::string(100000, 'x')}};

    // The defaults 1, 1.0f and "default" differ from every stored value, so a lost key cannot pass
    // by yielding its default.
    const auto expectAll = [&](const SqlitePreferenceStore& store) {
        for (const auto& [key, value] : integers)
            EXPECT_EQ(store.getInt(key, 1), value) << key;
        for (const auto& [key, value] : reals) {
            EXPECT_EQ(store.getFloat(key, 1.0f), value) << key;
            // -0.0f == 0.0f is true, so the comparison above would miss a lost sign.
            EXPECT_EQ(std::signbit(store.getFloat(key, 1.0f)), std::signbit(value)) << key;
        }
        for (const auto& [key, value] : texts)
            EXPECT_EQ(store.getString(key, "default"), value) << key;
    };

    {
        const auto store = openStore();
        for (const auto& [key, value] : integers)
            store->setInt(key, value);
        for (const auto& [key, value] : reals)
            store->setFloat(key, value);
        for (const auto& [key, value] : texts)
            store->setString(key, value);
        // Checks the open session first; the call after the scope repeats it on values read back
        // from disk.
        expectAll(*store);
    }
    expectAll(*openStore());
    EXPECT_THAT(log.warnings(), ::testing::IsEmpty());
}

TEST_F(SqlitePreferenceStoreTest, AKeyReadAsAnotherTypeYieldsTheDefault) {
    {
        const auto store = openStore();
        store->setInt("count", 3);
        store->setFloat("volume", 0.5f);
        store->setString("name", "12");
        store->setInt("retyped", 4);
        // Overwriting replaces the type along with the value: after the reopen the key is text,
        // and reading it as an integer yields the default.
        store->setString("retyped", "now text");
    }
    const auto store = openStore();
    EXPECT_EQ(store->getFloat("count", 2.0f), 2.0f);  // no int-to-float conversion: types are strict
    EXPECT_EQ(store->getString("count", "default"), "default");
    EXPECT_EQ(store->getInt("volume", 9), 9);
    // The text "12" is not parsed as a number either.
    EXPECT_EQ(store->getInt("name", 9), 9);
    EXPECT_EQ(store->getInt("retyped", 9), 9);
    EXPECT_EQ(store->getString("retyped", ""), "now text");
    EXPECT_TRUE(store->hasKey("count"));
}

TEST_F(SqlitePreferenceStoreTest, DeletedKeysStayGoneAfterReopen) {
    {
        const auto store = openStore();
        store->setInt("kept", 1);
        store->setInt("dropped", 2);
        store->deleteKey("dropped");
        // Deleting an absent key is no error; the empty log at the end covers this call too.
        store->deleteKey("never written");
        EXPECT_FALSE(store->hasKey("dropped"));
        EXPECT_EQ(store->getInt("dropped", -1), -1);
    }
    const auto store = openStore();
    EXPECT_FALSE(store->hasKey("dropped"));
    EXPECT_EQ(store->getInt("kept", -1), 1);
    EXPECT_THAT(log.warnings(), ::testing::IsEmpty());
}

TEST_F(SqlitePreferenceStoreTest, SaveSurvivesReopenAndEmptiesTheWriteAheadLog) {
    {
        const auto store = openStore();
        store->setInt("level", 12);
        store->save();
        std::filesystem::path writeAheadLog = file();
        // += appends to the file name itself, whereas / would look for "-wal" inside a folder
        // named prefs.db.
        writeAheadLog += "-wal";
        // Must be measured while the store is open, because closing the last connection deletes
        // the log. Size zero means that save moved the contents into the database and truncated
        // the log.
        EXPECT_EQ(std::filesystem::file_size(writeAheadLog), 0u);
    }
    EXPECT_EQ(openStore()->getInt("level", 0), 12);
}

TEST_F(SqlitePreferenceStoreTest, KeysAndValuesHoldingSqlTextRoundTripUnchanged) {
    // Each text serves as key and as value. Quotes, a semicolon, a comment mark, wildcards and a
    // parameter mark would break or change a statement that was pieced together from strings.
    const std::vector<std::string> texts{"it's",         "say \"hi\"", "a;b", "'); DROP TABLE prefs; --",
                                         "x' OR '1'='1", "%_*?",       "?1",  "\\"};
    {
        const auto store = openStore();
        for (const std::string& text : texts)
            store->setString(text, text + " value");
    }
    const auto store = openStore();
    for (const std::string& text : texts)
        EXPECT_EQ(store->getString(text, "missing"), text + " value") << text;
    EXPECT_THAT(log.warnings(), ::testing::IsEmpty());
}

TEST_F(SqlitePreferenceStoreTest, NotANumberIsRefusedWithAWarningAndKeepsThePreviousValue) {
    const auto store = openStore();
    store->setFloat("speed", 2.0f);
    // SQLite turns a NaN into NULL, so the store has to refuse it before writing. The earlier 2.0
    // must survive the refusal.
    store->setFloat("speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store->getFloat("speed", 0.0f), 2.0f);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], ::testing::HasSubstr("speed"));
}

using SqlitePreferenceStoreDeathTest = SqlitePreferenceStoreTest;

TEST_F(SqlitePreferenceStoreDeathTest, ValuesWrittenWithoutSaveSurviveACrash) {
    // The block runs in a child process, so its store and anything it logs never reach the parent;
    // only the files do. No store is open in the parent yet, so nothing here can empty the log
    // early.
    EXPECT_EXIT(
        {
            const auto store = openStore();
            store->setInt("score", 42);
            store->setString("name", "Ada");
            std::_Exit(0);  // no destructor, no checkpoint, no close: as if the game crashed
        },
        ::testing::ExitedWithCode(0), "");

    std::filesystem::path writeAheadLog = file();
    writeAheadLog += "-wal";
    // Checked before the reopen, since a store that opens and closes normally folds the log into
    // the database.
    EXPECT_GT(std::filesystem::file_size(writeAheadLog), 0u);  // the values live only in the log
    const auto store = openStore();
    EXPECT_EQ(store->getInt("score", 0), 42);
    EXPECT_EQ(store->getString("name", ""), "Ada");
}

}  // namespace
}  // namespace orbivore::engine
