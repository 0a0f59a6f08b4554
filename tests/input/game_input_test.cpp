// The key-binding service: defaults, the bindings file in the data folder, the queries by
// binding name, and which service is the active one.

#include "input/game_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "input/bindings_scene.h"
#include "support/temporary_folder.h"

namespace orbivore {
namespace {

using testing::addBindings;
using testing::binding;
using testing::kForwardAndBack;
using testing::labelOf;
using testing::pressing;
using testing::TemporaryFolder;
using testing::TestEngine;

// The file tests give an engine a temporary data folder, start the bindings screen on it, change
// or save keys through the service and its bindings, and then compare key codes, labels, log text
// and the exact contents of the settings file. The folder is declared before the engine, so it is
// destroyed after it. startScreen has to run before service, binding or labelOf, because those
// look things up in the running scene. A settings file under test is written before the engine
// starts, since the bindings load during the screen's first frame.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and an
// engine started next sees all of it. Binary mode keeps "\r\n" and a missing final newline exactly
// as the case wrote them.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A scene "screen" holding the bindings, started and stepped once so that they loaded.
void startScreen(TestEngine& t, const std::vector<testing::DefaultBinding>& bindings = kForwardAndBack,
                 std::string fileName = std::string(GameInput::kDefaultFileName)) {
    // The builder captures copies, so it does not depend on this function's parameters if it runs
    // after the function has returned.
    t.library().add("screen", [=](engine::World& w) { addBindings(w, bindings, fileName); });
    // A failed ASSERT leaves only this helper, not the test that called it, and it compiles only
    // in a function returning void.
    ASSERT_TRUE(t.engine().start("screen"));
    t.frame();
}

// The active service is looked up anew on each call, so the answer follows scene changes. The
// check is an EXPECT because ASSERT cannot be used in a function that returns a value.
GameInput& service(TestEngine& t) {
    GameInput* active = t.engine().classWide().get<GameInput::ClassWide>().Key();
    EXPECT_NE(active, nullptr);
    return *active;
}

TEST(GameInput, WithoutAFileTheBindingsTakeTheirDefaultsAndTheQueriesFollowThoseKeys) {
    TemporaryFolder data;
    TestEngine t(data.path());
    startScreen(t);
    EXPECT_EQ(labelOf(t, "Forward"), "W");
    EXPECT_EQ(labelOf(t, "Back"), "S");
    EXPECT_FALSE(std::filesystem::exists(data.path() / "input.settings")) << "defaults write nothing";

    GameInput& keys = service(t);
    t.frame(1.0f / 60, pressing({keys::W}));
    EXPECT_TRUE(keys.GetKey("Forward"));
    EXPECT_TRUE(keys.GetKeyDown("Forward"));
    EXPECT_FALSE(keys.GetKey("forward")) << "names are compared with their case";
    EXPECT_FALSE(keys.GetKey("Back"));
    // W appears only in keysReleased here; that one frame must end the held state and raise the
    // key-up query.
    engine::InputFrame release;
    release.keysReleased = {keys::W};
    t.frame(1.0f / 60, release);
    EXPECT_FALSE(keys.GetKey("Forward"));
    EXPECT_TRUE(keys.GetKeyUp("Forward"));
    EXPECT_FALSE(keys.GetKeyDown("Nowhere")) << "a name no binding has reads as no key";
}

TEST(GameInput, SavingWritesOneLinePerBindingInListOrderAndLogsWhere) {
    TemporaryFolder data;
    TestEngine t(data.path());
    startScreen(t);
    binding(t, "Back").setKey(keys::DownArrow);
    service(t).ButtonSave();
    // Keys are stored as decimal codes: W is 119 and DownArrow 274. Forward was never rebound, so
    // a save writes untouched defaults as well.
    EXPECT_EQ(fileText(data.path() / "input.settings"), "Forward=119\nBack=274\n");
    EXPECT_TRUE(
        t.log().contains("Controls (GameInput) Save ...: " + (data.path() / "input.settings").string()));
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        EXPECT_EQ(entry.path().filename(), "input.settings") << "no temporary file is left behind";
}

TEST(GameInput, ARestartReadsTheSavedKeysBack) {
    TemporaryFolder data;
    {
        // The inner scope ends the first engine before the second starts, so the settings file is
        // what carries the keys across.
        TestEngine first(data.path());
        startScreen(first);
        binding(first, "Forward").setKey(keys::UpArrow);
        service(first).ButtonSave();
    }
    TestEngine second(data.path());
    startScreen(second);
    EXPECT_EQ(binding(second, "Forward").keyCode, keys::UpArrow);
    EXPECT_EQ(labelOf(second, "Forward"), "UpArrow");
    EXPECT_EQ(binding(second, "Back").keyCode, keys::S);
}

// One settings file and the state of "Back" after loading it. A backKey of 0 without a warning
// means no line named the binding; 0 with a warning means its line was rejected.
struct LineCase {
    const char* file;
    int backKey;  // after loading
    bool warns;   // about a line it could not read
};

class GameInputLines : public ::testing::TestWithParam<LineCase> {};

// The cases fix how lines are read. Spaces around the value are accepted and text after a second
// "=" is dropped, so "Back=274=9" gives 274. Names must match exactly, so " Back " and "back" set
// nothing. Of two lines for one name the later wins, so 1 then 2 gives 2.
TEST_P(GameInputLines, EachLineSetsTheBindingsOfItsName) {
    const LineCase c = GetParam();
    TemporaryFolder data;
    writeFile(data.path() / "input.settings", c.file);
    TestEngine t(data.path());
    startScreen(t);
    EXPECT_EQ(binding(t, "Back").keyCode, c.backKey) << c.file;
    // A rejected line still changes the label, to the name of key 0, while a binding that no line
    // names keeps "?".
    EXPECT_EQ(labelOf(t, "Back"), c.backKey == 0 && !c.warns ? "?" : keys::name(c.backKey)) << c.file;
    EXPECT_EQ(t.log().contains("line 1 (\"Back"), c.warns) << c.file;
}

// A binding the file does not name keeps its key: 0 at the start, with the label as the
// scene wrote it.
INSTANTIATE_TEST_SUITE_P(
    Files, GameInputLines,
    ::testing::Values(LineCase{"Back=274\n", 274, false}, LineCase{"Back= 274 \n", 274, false},
                      LineCase{"Back=+5\n", 5, false}, LineCase{"Back=-3\n", -3, false},
                      LineCase{"Back=274=9\n", 274, false}, LineCase{"Back=274\r\n", 274, false},
                      LineCase{"Back=274", 274, false}, LineCase{"Back=1\nBack=2\n", 2, false},
                      LineCase{" Back =274\n", 0, false}, LineCase{"back=274\n", 0, false},
                      LineCase{"Back=abc\n", 0, true}, LineCase{"Back=\n", 0, true},
                      LineCase{"Back\n", 0, true}, LineCase{"Back=2.5\n", 0, true},
                      LineCase{"Back=99999999999\n", 0, true}, LineCase{"Back=+-5\n", 0, true}));

TEST(GameInput, AFileNameLeavingTheDataFolderIsRefusedAndTheDefaultNameUsed) {
    // Even "keys/input.settings", which would lie inside the data folder, is refused with the same
    // message, so a name with a folder in it does not pass.
    for (const char* name : {"../x", "/tmp/orbivore-bindings-outside", "keys/input.settings", ".."}) {
        TemporaryFolder parent;
        // The data folder sits one level down, so a file written through "../x" would land in the
        // temporary parent, where the count below finds it.
        const std::filesystem::path data = parent.path() / "data";
        std::filesystem::create_directories(data);
        TestEngine t(data);
        startScreen(t, kForwardAndBack, name);
        binding(t, "Forward").setKey(keys::A);
        service(t).ButtonSave();
        EXPECT_TRUE(t.log().contains(std::string("\"") + name + "\" would lie outside the data folder"))
            << name;
        // The save still happens, under the default name: A is 97 and the untouched S is 115.
        EXPECT_EQ(fileText(data / "input.settings"), "Forward=97\nBack=115\n") << name;
        EXPECT_FALSE(std::filesystem::exists(parent.path() / "x")) << name;
        EXPECT_FALSE(std::filesystem::exists("/tmp/orbivore-bindings-outside")) << name;
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(parent.path()))
            ++entries;
        EXPECT_EQ(entries, 1) << "only the data folder is beside it: " << name;
    }
}

TEST(GameInput, ASaveThatCannotReplaceTheFileSaysSoAndLeavesItAlone) {
    TemporaryFolder data;
    // A folder where the file should be: it cannot be replaced.
    std::filesystem::create_directories(data.path() / "input.settings" / "inside");
    TestEngine t(data.path());
    startScreen(t);
    service(t).ButtonSave();
    EXPECT_TRUE(t.log().contains("could not be saved"));
    // The inner folder must survive too, which shows that the obstacle was not emptied to make
    // room for the new file.
    EXPECT_TRUE(std::filesystem::is_directory(data.path() / "input.settings" / "inside"));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(data.path()))
        ++entries;
    EXPECT_EQ(entries, 1) << "the temporary file is gone";
}

TEST(GameInput, DefaultsPutEveryKeyBackWithoutTouchingTheFile) {
    TemporaryFolder data;
    writeFile(data.path() / "input.settings", "Forward=273\nBack=274\n");
    TestEngine t(data.path());
    startScreen(t);
    // Without this check the test could pass on a file that never loaded, as the keys would
    // already be at their defaults.
    ASSERT_EQ(binding(t, "Forward").keyCode, keys::UpArrow);
    service(t).ButtonDefault();
    EXPECT_EQ(binding(t, "Forward").keyCode, keys::W);
    EXPECT_EQ(labelOf(t, "Back"), "S");
    // The file keeps 273 and 274, so the restored defaults hold only in the running screen until
    // someone saves.
    EXPECT_EQ(fileText(data.path() / "input.settings"), "Forward=273\nBack=274\n");
}

TEST(GameInput, TheLastServiceCreatedIsTheActiveOneUntilItsSceneGoes) {
    TestEngine t;
    t.library().add("screen", [](engine::World& w) {
        addBindings(w, {{"Forward", keys::W}});
        GameInput& second = addBindings(w, {{"Forward", keys::UpArrow}});
        // Both calls name their object "Controls"; the new name lets the check below tell the two
        // services apart.
        second.object().setName("Controls2");
    });
    t.library().add("empty", [](engine::World& w) { w.createObject("Nothing"); });
    ASSERT_TRUE(t.engine().start("screen"));
    t.frame();
    EXPECT_EQ(service(t).object().name(), "Controls2");
    // UpArrow is bound to Forward only in the second service, the first having W, so a true answer
    // must come from the second.
    t.frame(1.0f / 60, pressing({keys::UpArrow}));
    EXPECT_TRUE(service(t).GetKey("Forward"));

    t.world().load("empty");
    t.frame();
    // Null is the expected result here, so the state is read directly; the service helper would
    // report null as a failure.
    EXPECT_EQ(t.engine().classWide().get<GameInput::ClassWide>().Key(), nullptr);
}

}  // namespace
}  // namespace orbivore
