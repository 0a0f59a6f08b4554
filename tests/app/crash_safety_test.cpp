// The game killed at random moments while it writes, and run into a full disk: every write it
// had been told was done is there at the restart, the store passes SQLite's integrity check,
// and the game opens it without setting anything aside.
//
// The child game plays the store tour (store_tour.h) with --trace-writes: each store write
// is told in the trace as it starts and once it has returned. A write that had returned must
// be in the file; one under way at the kill may be there or not. The scores and achievements
// ride on the same moments: a record stored is submitted to the leaderboard before the next
// write starts, and the eater logs "Unlocked Good" after the unlock. The key bindings' save
// writes its log line after the file is in place.
//
// ORBIVORE_KILL_TRIALS and ORBIVORE_KILL_SECONDS set how many kills and how long at most (6
// and 20 by default, so the test command stays short; scripts/kill-test.sh runs more).

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/replay/replay_folder.h"
#include "app/replay/replay_format.h"
#include "engine/host/file_log.h"
#include "engine/store/sqlite_preference_store.h"
#include "store_tour.h"
#include "support/child_game.h"
#include "support/mounted_folder.h"
#include "support/temporary_folder.h"

namespace orbivore {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Value = engine::PreferenceValue;
using Values = std::map<std::string, Value>;

std::string readFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::string shown(const std::optional<Value>& value) {
    if (!value) return "(none)";
    if (const auto* integer = std::get_if<std::int32_t>(&*value)) return std::to_string(*integer);
    if (const auto* real = std::get_if<float>(&*value)) return fmt::format("{} (real)", *real);
    return "\"" + std::get<std::string>(*value) + "\"";
}

// One store write of the trace, as it began.
struct TracedWrite {
    enum class Kind { Set, Raise, Delete, Save, Commit } kind = Kind::Save;
    std::string key;
    std::optional<Value> value;
    std::vector<TracedWrite> batch;  // a commit's writes, in order
};

// "set KEY TYPE VALUE", "raise KEY VALUE", "delete KEY", "save" or "commit N".
TracedWrite parseWrite(const std::string& text) {
    std::istringstream words(text);
    std::string verb;
    TracedWrite write;
    words >> verb;
    if (verb == "save") return write;
    if (verb == "commit") {
        write.kind = TracedWrite::Kind::Commit;
        return write;
    }
    words >> write.key;
    if (verb == "delete") {
        write.kind = TracedWrite::Kind::Delete;
        return write;
    }
    if (verb == "raise") {
        write.kind = TracedWrite::Kind::Raise;
        std::int32_t value = 0;
        words >> value;
        write.value = value;
        return write;
    }
    write.kind = TracedWrite::Kind::Set;
    std::string type;
    words >> type;
    std::string rest;
    std::getline(words, rest);
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    if (type == "int") write.value = static_cast<std::int32_t>(std::stol(rest));
    if (type == "real") write.value = std::strtof(rest.c_str(), nullptr);
    if (type == "text") write.value = rest;
    return write;
}

// What a trace says: the writes that returned, in order, the one under way at the kill, and
// the records stored that were followed by another write (so their score was submitted).
struct Trace {
    std::vector<std::pair<TracedWrite, bool>> done;  // each write, and for a raise whether it stored
    std::optional<TracedWrite> underWay;
    std::vector<std::int32_t> submittedRecords;
    int commits = 0;  // batches that returned
};

Trace readTrace(const std::filesystem::path& file) {
    Trace trace;
    std::istringstream lines(readFile(file));
    std::string line;
    std::optional<std::int32_t> lastStoredRecord;
    while (std::getline(lines, line)) {
        if (line.rfind("begin ", 0) == 0) {
            EXPECT_FALSE(trace.underWay) << "two writes began at once: " << line;
            if (lastStoredRecord) trace.submittedRecords.push_back(*lastStoredRecord);
            lastStoredRecord.reset();
            trace.underWay = parseWrite(line.substr(std::string("begin ").size()));
        } else if (trace.underWay && trace.underWay->kind == TracedWrite::Kind::Commit &&
                   (line.rfind("set ", 0) == 0 || line.rfind("delete ", 0) == 0)) {
            trace.underWay->batch.push_back(parseWrite(line));
        } else if (line.rfind("done", 0) == 0 && trace.underWay) {
            const bool stored = line != "done kept";
            if (trace.underWay->kind == TracedWrite::Kind::Raise && stored)
                lastStoredRecord = std::get<std::int32_t>(*trace.underWay->value);
            if (trace.underWay->kind == TracedWrite::Kind::Commit) ++trace.commits;
            trace.done.emplace_back(std::move(*trace.underWay), stored);
            trace.underWay.reset();
        } else {
            ADD_FAILURE() << "a line of the trace out of place: " << line;
        }
    }
    return trace;
}

// The writes applied to what the file held before.
void apply(const TracedWrite& write, bool stored, Values& values) {
    switch (write.kind) {
        case TracedWrite::Kind::Set:
            values[write.key] = *write.value;
            break;
        case TracedWrite::Kind::Raise:
            if (stored) values[write.key] = *write.value;
            break;
        case TracedWrite::Kind::Delete:
            values.erase(write.key);
            break;
        case TracedWrite::Kind::Commit:
            for (const TracedWrite& part : write.batch)
                apply(part, true, values);
            break;
        case TracedWrite::Kind::Save:
            break;
    }
}

std::optional<Value> valueOf(const Values& values, const std::string& key) {
    const auto found = values.find(key);
    return found == values.end() ? std::nullopt : std::optional<Value>(found->second);
}

std::string integrityOf(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    std::string verdict = "(no answer)";
    sqlite3_exec(
        raw, "PRAGMA integrity_check",
        [](void* out, int, char** columns, char**) {
            *static_cast<std::string*>(out) = columns[0] != nullptr ? columns[0] : "";
            return 0;
        },
        &verdict, nullptr);
    sqlite3_close(raw);
    return verdict;
}

std::vector<std::string> column(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    std::vector<std::string> rows;
    sqlite3_exec(
        raw, sql.c_str(),
        [](void* out, int, char** columns, char**) {
            static_cast<std::vector<std::string>*>(out)->push_back(columns[0] != nullptr ? columns[0] : "");
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(raw);
    return rows;
}

// The Forward key of a whole bindings file; nothing when there is no file. A file that is not
// four whole bindings fails the test.
std::optional<int> forwardKeyIn(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return std::nullopt;
    const std::string text = readFile(file);
    EXPECT_THAT(text, ::testing::MatchesRegex("Forward=[0-9]+\nBack=[0-9]+\nLeft=[0-9]+\nRight=[0-9]+\n"))
        << "the bindings file is whole";
    return std::atoi(text.c_str() + std::string("Forward=").size());
}

// The lines by which a store that could not be used, or was set aside, makes itself heard.
void expectTheStoreOpenedCleanly(const std::string& log, const std::string& when) {
    for (const char* sign :
         {"could not be used", "Moved it aside", "could not be opened", "cannot be written", "failed"})
        EXPECT_THAT(log, Not(HasSubstr(sign))) << when;
}

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::strtoull(text, nullptr, 10) : fallback;
}

class CrashSafety : public ::testing::Test {
protected:
    std::filesystem::path data() const { return folder.path() / "data"; }
    std::filesystem::path store() const { return data() / "prefs.db"; }
    std::filesystem::path bindings() const { return data() / "input.settings"; }
    std::filesystem::path log() const { return data() / "orbivore.log"; }
    std::filesystem::path replayFile() const { return folder.path() / "tour.orbivore-replay"; }

    // Writes the tour for these choices and starts the game on it.
    std::unique_ptr<testing::ChildGame> startTour(const testing::TourChoices& choices, std::uint64_t seed,
                                                  const std::filesystem::path& trace) {
        const std::filesystem::path script = folder.path() / "tour.txt";
        std::ofstream(script) << testing::tourScript(choices, sliders);
        return std::make_unique<testing::ChildGame>(
            std::vector<std::string>{"--headless", "--autoplay", "--seed", std::to_string(seed), "--fps",
                                     fmt::format("{}", testing::kTourFramesPerSecond), "--frames",
                                     std::to_string(testing::kTourFrames), "--input", script.string(),
                                     "--data-dir", data().string(), "--trace-writes", trace.string(),
                                     "--record", replayFile().string()},
            folder.path() / "output.txt");
    }

    // A run of the game that only opens the store and shows it: what a restart sees.
    std::map<std::string, std::string> restartedPrefs() {
        testing::ChildGame restart(
            {"--headless", "--scene", "timer2", "--frames", "1", "--summary", "--data-dir", data().string()},
            folder.path() / "restart.txt");
        EXPECT_TRUE(restart.exitedWith(0)) << restart.output();
        const std::string output = restart.output();
        expectTheStoreOpenedCleanly(output, "at the restart");
        std::map<std::string, std::string> prefs;
        // Standard error's lines come first; the summary is the last thing the run prints.
        const std::size_t start = output.rfind("\n{\n");
        const auto summary = nlohmann::json::parse(
            start == std::string::npos ? output : output.substr(start + 1), nullptr, false);
        if (summary.is_discarded()) {
            ADD_FAILURE() << "no summary: " << output;
            return prefs;
        }
        for (const auto& [key, value] : summary["prefs"].items())
            prefs[key] = value.dump();
        return prefs;
    }

    // What the store file holds, read as the game reads it.
    Values stored() {
        engine::MemoryLog storeLog;
        const auto opened = engine::SqlitePreferenceStore::open(store(), storeLog);
        EXPECT_THAT(storeLog.warnings(), ::testing::IsEmpty());
        Values values;
        for (auto& [key, value] : opened->entries())
            values[key] = value;
        return values;
    }

    // A run that ended by itself left its replay whole: it decodes.
    void expectAWholeReplay() {
        const auto replay = app::decodeReplay(readFile(replayFile()), replayFile().string());
        EXPECT_TRUE(replay.ok()) << (replay.ok() ? "" : replay.error());
    }

    // Every replay the rounds left in the data folder, killed or not: a kill leaves no half
    // replay under a replay's name. Returns their names.
    std::set<std::string> expectWholeRoundReplays() {
        std::set<std::string> names;
        std::error_code none;
        for (const auto& entry : std::filesystem::directory_iterator(data() / app::kReplayFolderName, none)) {
            if (!entry.path().string().ends_with(app::kReplayExtension)) continue;
            names.insert(entry.path().filename().string());
            const auto replay = app::decodeReplay(readFile(entry.path()), entry.path().string());
            EXPECT_TRUE(replay.ok()) << (replay.ok() ? "" : replay.error());
        }
        return names;
    }

    testing::TemporaryFolder folder;
    testing::SliderPoints sliders = testing::sliderPoints();
};

TEST_F(CrashSafety, EveryWriteAcknowledgedBeforeAKillIsThereAfterTheRestart) {
    const std::uint64_t trials = fromEnvironment("ORBIVORE_KILL_TRIALS", 6);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(fromEnvironment("ORBIVORE_KILL_SECONDS", 20));
    const std::uint64_t seed = fromEnvironment("ORBIVORE_KILL_SEED", std::random_device{}());
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> killAfter(0.0, 1.6);  // seconds: the tour takes about that long
    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    std::uniform_int_distribution<int> letter(0, 25);

    Values expected;                     // what the file holds, as far as the traces tell
    std::optional<int> forwardKey;       // in the bindings file
    std::set<std::string> scores;        // the leaderboard's submissions that must be there
    std::set<std::string> achievements;  // the unlocks that must be there
    std::uint64_t run = 0, writesSeen = 0, killedWhileWriting = 0, finished = 0;
    std::set<std::string> replaysBefore;  // the round replays in the data folder
    for (; run < trials && std::chrono::steady_clock::now() < deadline; ++run) {
        SCOPED_TRACE(fmt::format("trial {} of seed {} (ORBIVORE_KILL_SEED={} reproduces the choices)", run,
                                 seed, seed));
        const testing::TourChoices choices{fraction(random), fraction(random),
                                           static_cast<char>('A' + letter(random)), run % 3 != 2};
        const std::filesystem::path trace = folder.path() / fmt::format("trace-{}.txt", run);
        std::filesystem::remove(log());
        // The first trial plays the whole tour, so that every run checks what a whole one leaves.
        const double randomWait = killAfter(random);
        const auto wait = std::chrono::duration<double>(run == 0 ? 600.0 : randomWait);
        bool ranToTheEnd = false;
        {
            const auto child = startTour(choices, random(), trace);
            ASSERT_TRUE(child->started());
            const auto killAt = std::chrono::steady_clock::now() + wait;
            while (std::chrono::steady_clock::now() < killAt && !child->ended())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (child->ended()) {
                EXPECT_TRUE(child->exitedWith(0)) << child->output();
                expectAWholeReplay();
                ranToTheEnd = true;
            } else {
                child->kill();
                // It may have ended by itself just before the kill.
                ranToTheEnd = !child->killed();
                if (ranToTheEnd) {
                    EXPECT_TRUE(child->exitedWith(0)) << child->output();
                }
            }
            finished += ranToTheEnd ? 1 : 0;
        }
        const std::string childLog = readFile(log());
        expectTheStoreOpenedCleanly(childLog, "as the killed game started on the last one's files");

        ASSERT_EQ(integrityOf(store()), "ok");
        const std::set<std::string> replays = expectWholeRoundReplays();
        if (ranToTheEnd) {
            // The oldest go past 50 replays; the newest is the tour's.
            EXPECT_FALSE(replays.empty() || replaysBefore.count(*replays.rbegin()))
                << "the rounds of a whole tour are kept";
        }
        replaysBefore = replays;
        const Trace traced = readTrace(trace);
        writesSeen += traced.done.size();
        for (const auto& [write, storedIt] : traced.done)
            apply(write, storedIt, expected);
        const Values found = stored();
        std::set<std::string> keys;
        for (const auto& [key, value] : expected)
            keys.insert(key);
        for (const auto& [key, value] : found)
            keys.insert(key);
        Values underWay = expected;
        if (traced.underWay) {
            ++killedWhileWriting;
            apply(*traced.underWay, true, underWay);
        }
        // The file holds the state before the write under way, or the one after it, as a
        // whole: a batch is never found half done.
        const bool asBefore = found == expected;
        const bool asAfter = traced.underWay && found == underWay;
        EXPECT_TRUE(asBefore || asAfter);
        if (!asBefore && !asAfter) {
            for (const std::string& key : keys) {
                const std::optional<Value> now = valueOf(found, key);
                if (now == valueOf(expected, key) && now == valueOf(underWay, key)) continue;
                ADD_FAILURE() << key << " holds " << shown(now) << "; the trace says "
                              << shown(valueOf(expected, key))
                              << (traced.underWay
                                      ? ", or " + shown(valueOf(underWay, key)) + " after the write under way"
                                      : "");
            }
        }
        if (ranToTheEnd) {
            EXPECT_EQ(valueOf(found, "Ember(Clone)"), Value(7)) << "the tour bought EMBER";
            EXPECT_EQ(valueOf(found, "SelectedPlayer"), Value(std::string("Ember"))) << "and chose it";
        }
        expected = found;

        for (std::int32_t record : traced.submittedRecords)
            scores.insert(std::to_string(record));
        const std::vector<std::string> submitted =
            column(store(), "SELECT score FROM game_scores WHERE leaderboard = 'TimerHighScore'");
        for (const std::string& score : scores)
            EXPECT_THAT(submitted, ::testing::Contains(score)) << "a record submitted before the kill";
        if (childLog.find("Unlocked Good") != std::string::npos) achievements.insert("TimerGoodPilot");
        if (childLog.find("Unlocked Great") != std::string::npos) achievements.insert("TimerGreatPilot");
        const std::vector<std::string> unlocked =
            column(store(), "SELECT achievement FROM game_achievements");
        for (const std::string& achievement : achievements)
            EXPECT_THAT(unlocked, ::testing::Contains(achievement));

        const std::optional<int> forwardNow = forwardKeyIn(bindings());
        const bool saved = childLog.find("(GameInput) Save ...: ") != std::string::npos;
        if (saved) {
            EXPECT_EQ(forwardNow, testing::letterCode(choices.forwardKey)) << "the bindings were saved";
        } else {
            EXPECT_TRUE(forwardNow == forwardKey || forwardNow == testing::letterCode(choices.forwardKey))
                << "the old bindings file or the new one";
        }
        forwardKey = forwardNow;
        if (HasFailure()) break;
    }
    std::cout << fmt::format(
        "{} trials ({} ran to the end, {} killed during a write), {} writes acknowledged, "
        "seed {}\n",
        run, finished, killedWhileWriting, writesSeen, seed);
    RecordProperty("trials", static_cast<int>(run));
    EXPECT_GE(run, std::min<std::uint64_t>(trials, 3)) << "too few trials in the time given";

    // The game itself, restarted on what the last kill left, shows the same values.
    const std::map<std::string, std::string> shownAtRestart = restartedPrefs();
    for (const auto& [key, value] : expected)
        EXPECT_TRUE(shownAtRestart.count(key)) << key;
    EXPECT_EQ(shownAtRestart.size(), expected.size());
}

// Fills the file system of the data folder to its last byte.
void fillDisk(const std::filesystem::path& file) {
    std::ofstream filler(file, std::ios::binary);
    const std::string block(64 * 1024, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
        filler.flush();
    filler.clear();
    while (filler.put('x') && filler.flush()) {
    }
}

TEST_F(CrashSafety, AFullDiskIsSaidClearlyTheGameGoesOnAndNothingWrittenBeforeIsLost) {
    std::filesystem::create_directories(data());
    const testing::MountedFolder disk(data(), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system for the data folder: " << disk.problem();

    // A whole tour with room to spare.
    {
        const auto child = startTour({0.25f, 0.75f, 'Q', false}, 7, folder.path() / "trace-before.txt");
        ASSERT_TRUE(child->exitedWith(0)) << child->output();
    }
    ASSERT_EQ(forwardKeyIn(bindings()), testing::letterCode('Q'));
    const Values before = stored();
    ASSERT_EQ(valueOf(before, "Ember(Clone)"), Value(7)) << "the first tour bought EMBER";

    // Another, with other choices, and the disk fills once its round has stored a record: the
    // volumes, the quality settings and the bindings before are kept; the records after
    // cannot be, but the game plays to the end and says why.
    const std::filesystem::path trace = folder.path() / "trace-filling.txt";
    {
        const auto child = startTour({0.9f, 0.1f, 'Z', true}, 11, trace);
        while (!child->ended() && readFile(trace).find("done stored") == std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        fillDisk(data() / "filler");
        EXPECT_TRUE(child->exitedWith(0)) << child->output();
        const std::string output = child->output();
        EXPECT_THAT(output, HasSubstr("Preference store " + store().string() +
                                      ": writing key \"VetraScore\" failed"));
        EXPECT_THAT(output, HasSubstr("Check free disk space")) << "what to do";
    }
    // Closing the store emptied its log and gave that room back: fill it again.
    fillDisk(data() / "filler-2");
    struct statvfs space {};
    statvfs(data().c_str(), &space);
    ASSERT_EQ(space.f_bavail, 0u) << "the disk is full";

    // A third starts on the full disk: the store is read, and nothing can be written.
    {
        const auto child = startTour({0.5f, 0.5f, 'K', false}, 13, folder.path() / "trace-full.txt");
        EXPECT_TRUE(child->exitedWith(0)) << child->output();
        const std::string output = child->output();
        EXPECT_THAT(output,
                    HasSubstr("Preference store " + store().string() + " could not be opened for writing"));
        EXPECT_THAT(output, HasSubstr("Its values are loaded, but changes last only until the game quits"));
        EXPECT_THAT(output, HasSubstr("has free space")) << "what to do";
        EXPECT_THAT(output, HasSubstr("The key bindings could not be saved to " + bindings().string() +
                                      "; the old file is left as it was"));
    }

    std::filesystem::remove(data() / "filler");
    std::filesystem::remove(data() / "filler-2");
    EXPECT_EQ(integrityOf(store()), "ok");
    // Each key holds what it held when the disk filled, or what a write since stored.
    const Trace traced = readTrace(trace);
    Values atFill = before;
    const Values found = stored();
    std::map<std::string, std::vector<std::optional<Value>>> allowed;
    bool filled = false;
    for (const auto& [write, storedIt] : traced.done) {
        if (!filled) {
            apply(write, storedIt, atFill);
            filled = write.kind == TracedWrite::Kind::Raise && storedIt;
            if (filled) {
                for (const auto& [key, value] : atFill)
                    allowed[key].push_back(value);
            }
            continue;
        }
        const bool raised = storedIt;  // clang 14 lets no lambda capture a structured binding
        const auto allow = [&](const TracedWrite& one) {
            if (one.kind == TracedWrite::Kind::Set || (one.kind == TracedWrite::Kind::Raise && raised))
                allowed[one.key].push_back(one.value);
            if (one.kind == TracedWrite::Kind::Delete) allowed[one.key].push_back(std::nullopt);
        };
        allow(write);
        for (const TracedWrite& part : write.batch)
            allow(part);
    }
    ASSERT_TRUE(filled);
    for (const auto& [key, values] : allowed) {
        EXPECT_THAT(values, ::testing::Contains(valueOf(found, key)))
            << key << " holds " << shown(valueOf(found, key))
            << ", neither what it held when the disk filled (" << shown(valueOf(atFill, key))
            << ") nor a later write";
    }
    EXPECT_EQ(forwardKeyIn(bindings()), testing::letterCode('Z')) << "saved before the disk filled";
    EXPECT_EQ(restartedPrefs().size(), found.size()) << "the game starts on them again";
}

}  // namespace
}  // namespace orbivore
