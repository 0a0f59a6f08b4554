// Every kind of file the game reads, malformed: one message names the file and what is
// wrong, the game keeps what it can (the other scenes, the good lines, the old values in a
// file set aside) and nothing else in the data folder is lost. The data folder itself, made
// read-only or impossible to make, is data_folder_refusal_test.cpp's.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/host/file_log.h"
#include "engine/store/sqlite_preference_store.h"
#include "support/game_run.h"
#include "support/temporary_folder.h"

namespace orbivore {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Binary, so that comparisons see the exact bytes. A file that cannot be opened reads as empty,
// which lets a run that left no log be searched like any other.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A run's folders: a copy of the content, a data folder holding a store and key bindings
// from an earlier game, and a folder beside them for scripts.
struct Folders {
    std::filesystem::path content, data, beside;
};

enum class Place { Content, Data, Beside };

struct BadFile {
    const char* name;
    Place place;
    const char* file;  // under its place
    std::string text;
    std::vector<std::string> flags;  // "{file}" stands for the bad file's path
    // 0 where the game plays on without the bad file, 2 where it stops. A broken scene can be
    // either: relax is only set aside, but a broken timer2 ends the run that names it with
    // --scene.
    int exitCode;
    std::string message;  // after the file's path
    std::size_t times;    // how often it is said: once, and again for each refused load
    // What the game kept of the bad file, or made of it; the earlier game's values are
    // checked for every row where the store is not the bad file.
    std::function<void(const Folders&, const std::string& said)> kept;
};

// Also the text the file must still have, byte for byte, after a run whose bad file is another
// one.
const std::string kBindings = "Forward=273\nBack=274\nLeft=276\nRight=275\n";

std::vector<BadFile> badFiles() {
    return {
        {"AScene",
         Place::Content,
         "scenes/relax.json",
         R"({"objects": [{"name": "Orb", )",
         {"--summary"},
         0,
         ": not valid JSON at line 1",
         1,
         [](const Folders&, const std::string& said) {
             EXPECT_THAT(said, HasSubstr("Scene \"relax\" is set aside, the others play: "));
             EXPECT_THAT(said, HasSubstr("RELAX · COMING SOON")) << "the menu offers no load of it";
             // Without this check, a menu that marked every scene as coming soon would pass.
             EXPECT_THAT(said, Not(HasSubstr("BATTLE · COMING SOON"))) << "but of the others";
         }},
        {"TheSceneToStartWith",
         Place::Content,
         "scenes/timer2.json",
         R"({"objects": [{"name": "Orb", "components": [{"type": "Sprite", "radius": "big"}]}]})",
         {"--scene", "timer2"},
         2,
         ": object \"Orb\", component \"Sprite\", field \"radius\": expected a number",
         1,
         [](const Folders&, const std::string& said) {
             // It points to the log instead of repeating the fault, which keeps the count of the
             // file's own message at 1.
             EXPECT_THAT(said,
                         HasSubstr("orbivore: scene \"timer2\" was set aside (the log above says what is "
                                   "wrong in its file); mend the file, or start with another --scene."));
         }},
        {"ASharedTemplate",
         Place::Content,
         "templates/Barrier.json",
         R"({"object": {"name": "Barrier", "components": [{"type": "NoSuchComponent"}]}})",
         {"--input", "{beside}/extras-then-start.txt", "--summary"},
         0,
         ": object \"Barrier\", component \"NoSuchComponent\": no component is registered under this name",
         1,
         [](const Folders&, const std::string& said) {
             // Two scenes use the template, yet its fault is reported once: the count of 1 covers
             // the message naming the file, and the scenes are listed together here.
             EXPECT_THAT(said,
                         HasSubstr(R"(Scenes "LoadExample", "RunnerCanyon" are set aside, the others play)"))
                 << "the scenes that use it, in one line";
             EXPECT_THAT(said, HasSubstr("START · COMING SOON"))
                 << "the runner's menu offers no load of them";
             // The summary names the scene the run ended in. EXTRAS led here, and START, pressed
             // later, did not lead away.
             EXPECT_THAT(said, HasSubstr(R"("scene": "MainMenu")"))
                 << "EXTRAS pressed: the other scenes play";
             EXPECT_THAT(said, Not(HasSubstr("cannot be loaded"))) << "START, pressed, is held back";
         }},
        {"TheConfiguration",
         Place::Content,
         "config.json",
         R"({"gameServices": {"leaderboards": )",
         {},
         2,
         ": not valid JSON at line 1",
         1,
         nullptr},
        {"TheClipCatalogue",
         Place::Content,
         "clips.json",
         R"([{"name": 3}])",
         {},
         2,
         ": expected an object",
         1,
         nullptr},
        {"TheStore",
         Place::Data,
         "prefs.db",
         "not a database, and never was",
         {},
         0,
         " could not be used",
         1,
         [](const Folders& folders, const std::string& said) {
             EXPECT_THAT(said,
                         HasSubstr("was moved aside to " + (folders.data / "prefs.db.corrupt-").string()));
             // Stays false when no such file turns up, so a store that was deleted instead of
             // moved fails. The folder is searched by prefix because the rest of the name is the
             // game's choice.
             bool keptWhole = false;
             for (const auto& entry : std::filesystem::directory_iterator(folders.data))
                 if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0)
                     keptWhole = readFile(entry.path()) == "not a database, and never was";
             EXPECT_TRUE(keptWhole) << "the old file is set aside as it was";
         }},
        {"TheKeyBindings",
         Place::Data,
         "input.settings",
         "Forward=abc\nBack=274\nLeft=276\nRight=275\n",
         {"--scene", "MainMenu"},
         0,
         ", line 1 (\"Forward=abc\"): the key is not a whole number",
         1,
         [](const Folders& folders, const std::string& said) {
             EXPECT_THAT(said, Not(HasSubstr("line 2"))) << "the good lines are read";
             // The bad line is still there too: the game does not write its own bindings over the
             // file.
             EXPECT_EQ(readFile(folders.data / "input.settings"),
                       "Forward=abc\nBack=274\nLeft=276\nRight=275\n")
                 << "left for the player to mend or rebind";
         }},
        {"AnInputScript",
         Place::Beside,
         "script.txt",
         "@1 click\n",
         {"--input", "{file}"},
         2,
         ":1: click needs one object name",
         1,
         nullptr},
        {"AReplayCutShort",
         Place::Beside,
         "replay.txt",
         "# Input of an orbivore run: scene \"firstscene\", seed 7, 60 frames per second.\n"
         "@1 pointer 640 360\n@2 key do",
         {"--input", "{file}"},
         2,
         ":3: ",
         1,
         nullptr},
    };
}

// GoogleTest finds it through the row's namespace and shows the name in place of a dump of the
// row's bytes.
void PrintTo(const BadFile& row, std::ostream* out) {
    *out << row.name;
}

class BadFiles : public ::testing::TestWithParam<BadFile> {
protected:
    testing::TemporaryFolder tree;  // before the folders in it
    Folders folders{tree.path() / "content", tree.path() / "data", tree.path() / "beside"};

    void SetUp() override {
        // A row may overwrite one of these files, so the real content must not be used directly.
        std::filesystem::copy(ORBIVORE_CONTENT_DIR, folders.content,
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(folders.data);
        std::filesystem::create_directories(folders.beside);
        {
            // The inner block closes the store before the game opens the same file.
            engine::MemoryLog log;
            auto store = engine::SqlitePreferenceStore::open(folders.data / "prefs.db", log);
            // None of the three values equals the fallback given when they are read back, so a
            // lost key cannot pass.
            store->setInt("money", 1234);
            store->setInt("VetraScore", 77);
            store->setString("SelectedPlayer", "Glacier");
        }
        std::ofstream(folders.data / "input.settings") << kBindings;
        // The main menu's EXTRAS, then the runner's START.
        std::ofstream(folders.beside / "extras-then-start.txt")
            << "@3 click ExtrasButton\n@6 click StartButton\n";
    }

    // Each mark is replaced once at most, and a flag without one comes back unchanged:
    // "{beside}/extras-then-start.txt" gets the folder's path, "--input" stays as it is.
    std::string expand(std::string flag, const std::filesystem::path& file) const {
        for (const auto& [mark, path] :
             {std::pair<std::string, std::filesystem::path>{"{file}", file}, {"{beside}", folders.beside}})
            if (const auto at = flag.find(mark); at != std::string::npos)
                flag.replace(at, mark.size(), path.string());
        return flag;
    }
};

TEST_P(BadFiles, SayOnceWhichFileAndWhatIsWrongAndLoseNothingElse) {
    const BadFile& row = GetParam();
    const std::filesystem::path where = row.place == Place::Content ? folders.content
                                        : row.place == Place::Data  ? folders.data
                                                                    : folders.beside;
    const std::filesystem::path file = where / row.file;
    // Replaces the good copy where there is one. The stream is a temporary, so the text is written
    // out and the file closed before the game starts.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << row.text;

    std::vector<std::string> arguments{"orbivore",   "--headless",         "--frames",
                                       "40",         "--content",          folders.content.string(),
                                       "--data-dir", folders.data.string()};
    for (const std::string& flag : row.flags)
        arguments.push_back(expand(flag, file));
    const testing::GameRun run = testing::runGame(arguments);
    EXPECT_EQ(run.exitCode, row.exitCode) << run.err;

    // A run that stops says it on standard error; one that plays, in its log.
    const std::string said = run.err + readFile(folders.data / engine::kLogFileName);
    EXPECT_EQ(occurrences(said, file.string() + row.message), row.times) << said;
    // Standard output joins in only here: the summary is on it, and the count above is of standard
    // error and the log alone.
    if (row.kept) row.kept(folders, said + run.out);

    // The row that spoils the store has already overwritten these values, so its own check looks
    // at the moved file instead.
    if (row.place != Place::Data || std::string(row.file) != "prefs.db") {
        engine::MemoryLog log;
        const auto store = engine::SqlitePreferenceStore::open(folders.data / "prefs.db", log);
        EXPECT_EQ(store->getInt("money", 0), 1234) << "the earlier game's coins";
        EXPECT_EQ(store->getInt("VetraScore", 0), 77) << "and its record";
        EXPECT_EQ(store->getString("SelectedPlayer", ""), "Glacier") << "and its skin";
    }
    // Skipped for the row that spoils this file, which makes its own comparison.
    if (row.place != Place::Data || std::string(row.file) != "input.settings") {
        EXPECT_EQ(readFile(folders.data / "input.settings"), kBindings) << "the earlier game's key bindings";
    }
}

// The row's name ends the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(EveryKind, BadFiles, ::testing::ValuesIn(badFiles()),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orbivore
