// Scenes and templates read from JSON: what a valid file builds, and how a bad one is
// refused before anything starts.

#include "engine/scene_files/scene_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>

#include "support/temporary_folder.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using ::testing::HasSubstr;
using testing::TestEngine;

// A file gives these as the texts "calm" and "angry", which Settings::describe lists in the order
// of the enumerators.
enum class Mood { Calm, Angry };

// Holds one field for each kind of value these tests read from a file: numbers of several widths,
// texts, colours, vectors, an enum, references and a list. The defaults differ from what the
// fixture content sets, so a field that was skipped shows up as a failed comparison.
class Settings : public Component {
public:
    int lives = 0;
    unsigned crumbs = 0;
    // A single byte, so the largest value a file may give is 255. The refusal table tries 256.0,
    // which would wrap to 0 if it were simply cast.
    std::uint8_t level = 0;
    float speed = 0;
    bool hard = false;
    std::string title;
    Color tint;
    Color32 ink;
    Vec2 drift{0, 0};
    Vec3 home{0, 0, 0};
    Mood mood = Mood::Calm;
    ObjectRef target;
    TemplateRef food;
    ComponentRef<TextLabel> score;
    AudioClipRef clip;
    std::vector<ObjectRef> waypoints;

    // Ties each key of the file to a member; a key that is not listed here is refused. The key
    // need not match the member: mood is read from "mode", and its names are matched by position,
    // so "angry" gives Mood::Angry. Reordering the enum without the list would swap the meanings.
    static void describe(Schema<Settings>& s) {
        s.field("lives", &Settings::lives)
            .field("crumbs", &Settings::crumbs)
            .field("level", &Settings::level)
            .field("speed", &Settings::speed)
            .field("hard", &Settings::hard)
            .field("title", &Settings::title)
            .field("tint", &Settings::tint)
            .field("ink", &Settings::ink)
            .field("drift", &Settings::drift)
            .field("home", &Settings::home)
            .field("mode", &Settings::mood, {"calm", "angry"})
            .field("target", &Settings::target)
            .field("food", &Settings::food)
            .field("score", &Settings::score)
            .field("clip", &Settings::clip)
            .field("waypoints", &Settings::waypoints);
    }
};

// Records what its handlers receive, so that a test can tell which bindings fired, how often and
// with what value. The three handlers cover the three shapes a binding can have: no argument, a
// text and a number.
class Tally : public Component {
public:
    int resets = 0;
    std::vector<std::string> said;
    std::vector<float> added;
    void Reset() { ++resets; }
    void Say(std::string text) { said.push_back(std::move(text)); }
    void Add(float value) { added.push_back(value); }

    static void describe(Schema<Tally>& s) {
        // The names given here are what a binding in a file must spell; "Rest" is refused with a
        // hint at "Reset".
        s.handler("Reset", &Tally::Reset).handler("Say", &Tally::Say).handler("Add", &Tally::Add);
    }
};

// Used inside a template to tell two kinds of reference apart: `part` names an object of the same
// template, so each copy has its own, and `outside` names an object of the scene that the copy is
// spawned into.
class Link : public Component {
public:
    ObjectRef part;
    ObjectRef outside;
    static void describe(Schema<Link>& s) { s.field("part", &Link::part).field("outside", &Link::outside); }
};

// Spawns its template in its creation step, before any frame runs.
class SpawnOnCreate : public Component {
public:
    TemplateRef what;
    ObjectRef spawned;
    // Only `what` can be set from a file. `spawned` is left out because it is a result, filled in
    // by onCreate for the test to read.
    static void describe(Schema<SpawnOnCreate>& s) { s.field("what", &SpawnOnCreate::what); }

protected:
    void onCreate() override { spawned = scene().spawn(what, {0, 0, 0}); }
};

// A test engine that knows the engine's components and the ones above, and the clip and
// the shader the fixture's files name.
class SceneFilesTest : public ::testing::Test {
protected:
    // Registers all the names that the files use before any test opens a folder. Component types,
    // clips and shaders are looked up while files are read, so a name registered after the opening
    // would be refused as unknown.
    SceneFilesTest() {
        t.engine().audio().registerClip({"beep", 0.2f});
        // A material in a file may set these two properties by name; the fixture's Glow values are
        // read back through them.
        t.engine().rendering().registerShader({"Test/Glow", {"_Amount", "_Color"}});
        engine::registerBuiltinComponents(t.engine().registry());
        t.engine().registry().add<Settings>("Settings");
        t.engine().registry().add<Tally>("Tally");
        t.engine().registry().add<Link>("Link");
        t.engine().registry().add<SpawnOnCreate>("SpawnOnCreate");
    }

    // Opens with the default handling of bad scenes, which is strict: one bad file fails the whole
    // opening. Tests that want bad scenes set aside call SceneFiles::open themselves with the
    // extra argument.
    engine::Result<std::unique_ptr<engine::SceneFiles>> open(const std::filesystem::path& folder) {
        return engine::SceneFiles::open(
            folder, {t.engine().registry(), t.engine().audio(), t.engine().rendering(), t.engine().log()});
    }
    // Writes a content folder whose build list is ["Game"], then `files` (path under the
    // folder -> text), which may replace the build list.
    void write(const std::map<std::string, std::string>& written) {
        // Only these two folders are made, so a path in `written` must lie directly in one of
        // them. An output stream does not create folders, and the loop below does not check that a
        // file was opened.
        std::filesystem::create_directories(content.path() / "scenes");
        std::filesystem::create_directories(content.path() / "templates");
        // Written before the loop on purpose: opening a file for output empties it, so a
        // "scenes/build.json" among the given files replaces this list instead of adding to it.
        std::ofstream(content.path() / "scenes/build.json") << R"(["Game"])";
        for (const auto& [path, text] : written)
            std::ofstream(content.path() / path) << text;
    }
    // Opens the written content folder and starts its scene "Game".
    void startGame() {
        auto opened = open(content.path());
        // A failed ASSERT leaves this helper only, not the test that called it. The test then runs
        // on with `files` still null and no scene started.
        ASSERT_TRUE(opened.ok()) << opened.error();
        // The plain pointer is taken before the library is moved into the engine. Moving a
        // unique_ptr does not move the object it holds, so the pointer stays good for as long as
        // the engine keeps the library. Taken after the move, it would be null.
        files = opened.value().get();
        t.engine().setLibrary(std::move(opened).value());
        ASSERT_TRUE(t.engine().start("Game"));
    }
    // Opens the fixture content and starts its first scene.
    void start() {
        // Read from the test data and not from the temporary folder, so calls to write() have no
        // effect here. Its build list is "Menu" and then "Arena".
        auto opened = open(std::filesystem::path(ORBIVORE_TEST_DATA_DIR) / "scene_files");
        ASSERT_TRUE(opened.ok()) << opened.error();
        files = opened.value().get();
        t.engine().setLibrary(std::move(opened).value());
        ASSERT_TRUE(t.engine().start("Menu"));
    }
    // Returns the first object of that name in the world's order. With no match it records a
    // failure and hands back the first object of the world, only so that there is a reference to
    // return; the test then goes on with the wrong object. The world must hold at least one
    // object, since front() of an empty list is undefined.
    SceneObject& named(std::string_view name) {
        for (SceneObject* object : t.world().objects())
            if (object->name() == name) return *object;
        ADD_FAILURE() << "no object named " << name;
        return *t.world().objects().front();
    }

    TestEngine t;
    orbivore::testing::TemporaryFolder content;
    engine::SceneFiles* files = nullptr;  // the engine's
};

// A scene of `depth` objects, each the only child of the one before.
std::string nestedScene(int depth) {
    // Opens all the levels and then closes them all, so the text is built by a loop however deep
    // it goes. For a depth of 2 the objects come out as {"name": "a", "children": [{"name": "a",
    // "children": []}]}, the innermost with an empty list.
    std::string objects;
    for (int i = 0; i < depth; ++i)
        objects += R"({"name": "a", "children": [)";
    for (int i = 0; i < depth; ++i)
        objects += "]}";
    return R"({"objects": [)" + objects + "]}";
}

// A value `depth` lists deep: [[[...]]].
std::string nestedLists(std::size_t depth) {
    // The innermost list is empty: a depth of 3 gives [[[]]]. Seen from outside it is a list of 1,
    // which is what the refusals of deep values report.
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST_F(SceneFilesTest, AValidSceneBuildsItsObjectsTransformsAndFields) {
    start();
    EXPECT_EQ(files->sceneNames(), (std::vector<std::string>{"Menu", "Arena"}));
    // An index is the place in the build list counted from 0, so the second scene has index 1.
    EXPECT_EQ(files->buildIndex("Arena"), 1);
    EXPECT_EQ(files->sceneName(0), "Menu");

    SceneObject& orb = named("Orb");
    EXPECT_EQ(orb.tag(), "player");
    EXPECT_EQ(named("Canvas").tag(), "Untagged");
    EXPECT_EQ(orb.transform().position(), Vec3(1, 2, 0));
    // Takes the angle of the whole rotation, so this checks how far the orb is turned but not
    // about which axis.
    EXPECT_NEAR(glm::degrees(glm::angle(orb.transform().localRotation())), 90, 1e-3);
    EXPECT_EQ(orb.transform().localScale(), Vec3(2, 2, 2));
    SceneObject& halo = named("Halo");
    EXPECT_EQ(&halo.transform().parent()->object(), &orb);
    EXPECT_FALSE(halo.activeSelf());
    EXPECT_EQ(halo.transform().localScale(), Vec3(1, 3, 1));
    EXPECT_FLOAT_EQ(named("Main Camera").component<Camera>()->orthographicSize, 6);

    auto* sprite = orb.component<Sprite>();
    EXPECT_EQ(sprite->shape.kind, ShapeKind::Ring);
    EXPECT_FLOAT_EQ(sprite->shape.radius, 0.75f);
    EXPECT_EQ(sprite->color, (Color{1, 0.5f, 0, 1}));
    ASSERT_TRUE(sprite->sharedMaterial());
    EXPECT_FLOAT_EQ(sprite->sharedMaterial()->getFloat("_Amount"), 0.5f);
    // The green channel is the byte 128 scaled to the range 0 to 1, which is about 0.502 and not
    // exactly a half.
    EXPECT_EQ(sprite->sharedMaterial()->getColor("_Color"), (Color{1, 128 / 255.0f, 0, 1}));

    auto* settings = orb.component<Settings>();
    // A component that the file disables still gets all its fields, as the checks below show.
    EXPECT_FALSE(settings->enabled());
    EXPECT_EQ(settings->lives, 3);
    EXPECT_FLOAT_EQ(settings->speed, 2.5f);
    EXPECT_TRUE(settings->hard);
    EXPECT_EQ(settings->title, "Orbivore");
    EXPECT_EQ(settings->tint, (Color{0, 1, 0, 1}));
    EXPECT_EQ(settings->ink, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(settings->drift, Vec2(1, -1));
    EXPECT_EQ(settings->home, Vec3(1, 2, 3));
    EXPECT_EQ(settings->mood, Mood::Angry);
    // Names in the file have become references to live objects by now. Comparing addresses shows
    // that each leads to the object in this world and not merely to one with the same name.
    EXPECT_EQ(settings->target.get(), &named("Play"));
    EXPECT_EQ(settings->score.get(), named("Score").component<TextLabel>());
    EXPECT_EQ(settings->clip->name, "beep");
    // Checked with ASSERT because the next line indexes the second entry.
    ASSERT_EQ(settings->waypoints.size(), 2u);
    EXPECT_EQ(settings->waypoints[1].get(), &named("Score"));
    EXPECT_EQ(settings->food->name, "Crumb");

    auto* label = named("Score").component<TextLabel>();
    EXPECT_EQ(label->color, (Color32{255, 255, 255, 128}));
    EXPECT_EQ(label->align, TextAlign::Left);
}

TEST_F(SceneFilesTest, BindingsReachTheirHandlersAndASlidersValueFiresNoneAtLoad) {
    start();
    auto* tally = named("Orb").component<Tally>();
    // One click runs both bindings of the button: Reset, which takes nothing, and Say with the
    // text "go" from the file.
    named("Play").component<Button>()->click();
    EXPECT_EQ(tally->resets, 1);
    EXPECT_EQ(tally->said, (std::vector<std::string>{"go"}));

    auto* slider = named("Play").component<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 4) << "the range is set first, whatever the file's order";
    // Setting the value while the scene is built must not count as a change by the player. Only
    // the setValue(7) below reaches Add, and it does so exactly once.
    EXPECT_TRUE(tally->added.empty());
    slider->setValue(7);
    EXPECT_EQ(tally->added, (std::vector<float>{7}));
}

TEST_F(SceneFilesTest, ATemplateCopyPointsAtItsOwnPartsAndAtTheScenesObjects) {
    start();
    SceneObject& orb = named("Orb");
    const TemplateRef crumb = orb.component<Settings>()->food;
    // Two copies are made from one template, because a single copy could not show whether its
    // parts are shared.
    ObjectRef first = t.world().spawn(crumb, {5, 0, 0});
    ObjectRef second = t.world().spawn(crumb, {-5, 0, 0});
    EXPECT_EQ(first->tag(), "food");
    auto* link = first->component<Link>();
    // The part hangs under the copy itself, and the next check shows that the second copy has a
    // different one. If references kept pointing into the template, both copies would name the
    // same object.
    EXPECT_EQ(&link->part->transform().parent()->object(), first.get());
    EXPECT_NE(link->part, second->component<Link>()->part);
    EXPECT_EQ(link->outside.get(), &orb);
    first->component<Button>()->click();
    // The binding sits in the template while its handler belongs to the scene's orb, so links out
    // of a template hold for handlers as well as for fields.
    EXPECT_EQ(orb.component<Tally>()->said, (std::vector<std::string>{"eaten"}));

    // Another scene's copy of the shared template points at that scene's objects.
    t.world().load("Arena");
    // The frame carries out the change of scene that load() asked for. The orb is looked up again
    // after it, since the earlier references belong to the scene that was left.
    t.frame();
    SceneObject& arenaOrb = named("Orb");
    ObjectRef arenaCrumb = t.world().spawn(arenaOrb.component<Settings>()->food, {0, 0, 0});
    EXPECT_EQ(arenaCrumb->component<Link>()->outside.get(), &arenaOrb);
    // Links out are set before any creation step, so a spawn from one finds them too.
    ObjectRef early = named("Spawner").component<SpawnOnCreate>()->spawned;
    ASSERT_TRUE(early);
    EXPECT_EQ(early->component<Link>()->outside.get(), &arenaOrb);
}

TEST_F(SceneFilesTest, EveryLoadStartsFromTheFile) {
    start();
    // Changes the material the sprite shares, not a copy of its own. If the loaded scene used the
    // same material as the stored one, the 9 would still be there after the reload.
    named("Orb").component<Sprite>()->sharedMaterial()->setFloat("_Amount", 9);
    // Kept as an ObjectRef because the reload replaces the object. The comparison below then shows
    // that a new orb was built and the old one was not reused.
    ObjectRef oldOrb = named("Orb").ref();
    t.world().load("Menu");
    t.frame();
    SceneObject& orb = named("Orb");
    EXPECT_NE(orb.ref(), oldOrb);
    EXPECT_FLOAT_EQ(orb.component<Sprite>()->sharedMaterial()->getFloat("_Amount"), 0.5f);
    ObjectRef crumb = t.world().spawn(orb.component<Settings>()->food, {0, 0, 0});
    // The template's link out must lead to the orb of this load and not to the one that went with
    // the previous load.
    EXPECT_EQ(crumb->component<Link>()->outside.get(), &orb);
}

// A run the process ends after leaves the blueprints to the exit: the names stay, and a
// build asked for after is refused with a message rather than reading what is gone.
TEST_F(SceneFilesTest, ALibraryLeftToTheExitRefusesToBuildAgain) {
    start();
    // The engine owns the library by now; `files` is the plain pointer that start() kept.
    files->leaveMemoryToExit();
    EXPECT_EQ(files->buildIndex("Menu"), 0);
    const engine::Result<void> built = files->build("Menu", t.world());
    // Checked before the message is read, since only a failed result has an error to look at.
    ASSERT_FALSE(built.ok());
    EXPECT_THAT(built.error(), HasSubstr("the scene library was closed"));
}

TEST_F(SceneFilesTest, ObjectsNestSixtyFourLevelsDeep) {
    write({{"scenes/Game.json", nestedScene(64)}});
    startGame();
    // Sixty-four is the deepest nesting that is accepted. The refusal table covers the other side
    // of the limit with a far deeper file.
    ASSERT_EQ(t.world().objects().size(), 64u);
    int ancestors = 0;
    // Walks from the last object of the world up to the root. In a chain of 64 the deepest has 63
    // above it, so the count shows that the objects really hang under each other and that the last
    // one listed is the deepest.
    for (Transform* up = t.world().objects().back()->transform().parent(); up; up = up->parent())
        ++ancestors;
    EXPECT_EQ(ancestors, 63);
}

TEST_F(SceneFilesTest, ALongChainOfTemplatesNamingTheNextIsReadWithoutNestingCalls) {
    // Read from inside the field that named it, each template would nest the calls one
    // deeper; a chain this long would overflow the stack.
    constexpr int kChain = 10000;
    // Gives the name with its quotes, ready to serve as a key or as a value. The remainder closes
    // the chain into a ring: name(9999) is "T9999" and name(10000) is "T0" again, so the last
    // template names one that exists.
    auto name = [](int i) { return "\"T" + std::to_string(i % kChain) + "\""; };
    std::string templates;
    // Each template has one Settings whose food is the next template: T0 names T1, T1 names T2,
    // and T9999 names T0. Only the first entry goes without a comma before it.
    for (int i = 0; i < kChain; ++i)
        templates += (i ? ", " : "") + name(i) + R"(: {"components": [{"type": "Settings", "food": )" +
                     name(i + 1) + "}]}";
    write({{"scenes/Game.json",
            R"({"templates": {)" + templates +
                R"(}, "objects": [{"name": "Orb", "components": [{"type": "Settings", "food": "T0"}]}]})"}});
    startGame();
    ObjectRef copy = t.world().spawn(named("Orb").component<Settings>()->food, {0, 0, 0});
    // The copy comes from T0, so its own food is T1. The link to the next template has to be
    // filled in even though T1 was read after T0.
    EXPECT_EQ(copy->component<Settings>()->food->name, "T1");
}

// One bad file each; the message names the file, the object and the field, and the fix.
struct Refusal {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
    // must differ from row to row.
    const char* name;
    std::map<std::string, std::string> files;  // path under the content folder -> text
    // Each part must occur somewhere in the message. Their order and the text between them are not
    // checked, so a row can name just the pieces it cares about.
    std::vector<std::string> expected;         // parts of the message
};

// Puts the given components after a Tally on the object "Orb". The component under test is
// therefore components[1], the index one message names, and handler rows have a Tally to bind to.
// The two objects named "Twin" exist for the row on ambiguous names. The text is pasted in as it
// is, so it must be valid JSON if the row is to fail for its own reason.
std::string scene(const std::string& components) {
    return R"({"objects": [{"name": "Orb", "components": [{"type": "Tally"}, )" + components +
           R"(]}, {"name": "Twin"}, {"name": "Twin"}]})";
}

// Numbers here are chosen to show up a careless conversion. 4294967332 is 2 to the 32nd plus 36,
// so cut to 32 bits it would pass as 36. A scale of 3e38 fits a float, whose limit is about
// 3.4e38, but times 1e30 it does not; two places of 3e38 add up to 6e38, also too much; and 1e20
// times 1e20 is 1e40. A row that expects a hint, such as "Sprite" for "Spirte", needs the near
// name to stay registered.
const Refusal kRefusals[] = {
    {"BadJson",
     {{"scenes/Game.json", "{\n  \"objects\": [\n    {\"name\": \"Orb\" \"tag\": \"x\"}\n  ]\n}"}},
     {"Game.json", "not valid JSON at line 3, column"}},
    {"UnknownComponent",
     {{"scenes/Game.json", scene(R"({"type": "Spirte"})")}},
     {"Game.json", "object \"Orb\"", "component \"Spirte\"", "Did you mean \"Sprite\"?"}},
    {"ComponentEntryWithoutType",
     {{"scenes/Game.json", scene(R"({"radius": 1})")}},
     {"object \"Orb\", field \"components[1]\"", "expected {\"type\": \"...\", fields...}"}},
    {"UnknownField",
     {{"scenes/Game.json", scene(R"({"type": "Sprite", "radios": 1})")}},
     {"Game.json", "object \"Orb\", component \"Sprite\", field \"radios\"", "Did you mean \"radius\"?"}},
    {"UnknownObject",
     {{"scenes/Game.json", scene(R"({"type": "Settings", "target": "Nobody"})")}},
     {"field \"target\"", "no object is named \"Nobody\""}},
    {"AmbiguousObject",
     {{"scenes/Game.json", scene(R"({"type": "Settings", "target": "Twin"})")}},
     {"field \"target\"", "2 objects are named \"Twin\"", "rename one"}},
    {"WrongKind",
     {{"scenes/Game.json", scene(R"({"type": "Sprite", "radius": "big"})")}},
     {"field \"radius\"", "expected a number, got a text (\"big\")"}},
    {"UnknownEnumName",
     {{"scenes/Game.json", scene(R"({"type": "Sprite", "shape": "star"})")}},
     {"field \"shape\"", "\"star\" is not one of: circle, box, polygon, ring"}},
    {"UnknownKeyName",
     {{"scenes/Game.json", scene(R"({"type": "KeyShortcut", "keys": ["Escape", "Escpae"]})")}},
     {"component \"KeyShortcut\", field \"keys[1]\"", "\"Escpae\" is not a key name",
      "Did you mean \"Escape\"?"}},
    {"NumberForAKey",
     {{"scenes/Game.json", scene(R"({"type": "KeyShortcut", "keys": [27]})")}},
     {"field \"keys[0]\"", "expected a key name such as \"Escape\"", "got a number (27)"}},
    {"ComponentOfTheWrongType",
     {{"scenes/Game.json", scene(R"({"type": "Settings", "score": "Orb"})")}},
     {"field \"score\"", "\"Orb\" has no TextLabel component"}},
    {"UnknownClip",
     {{"scenes/Game.json", scene(R"({"type": "Settings", "clip": "boom"})")}},
     {"field \"clip\"", "no audio clip is named \"boom\""}},
    {"UnknownMaterial",
     {{"scenes/Game.json", scene(R"({"type": "Sprite", "material": "Glow"})")}},
     {"field \"material\"", "no material is named \"Glow\""}},
    {"UnknownTemplate",
     {{"scenes/Game.json", scene(R"({"type": "Settings", "food": "Cake"})")}},
     {"field \"food\"", "no template is named \"Cake\"", "Cake.json"}},
    {"UnknownHandler",
     {{"scenes/Game.json",
       scene(
           R"({"type": "Button", "onClick": [{"object": "Orb", "component": "Tally", "handler": "Rest"}]})")}},
     {"field \"onClick[0]\"", "Tally has no handler \"Rest\"", "Did you mean \"Reset\"?"}},
    {"TextHandlerWithoutArgument",
     {{"scenes/Game.json",
       scene(
           R"({"type": "Button", "onClick": [{"object": "Orb", "component": "Tally", "handler": "Say"}]})")}},
     {"component \"Button\", field \"onClick[0]\"", "Tally.Say needs a text \"argument\", got none"}},
    {"PlainHandlerWithArgument",
     {{"scenes/Game.json", scene(R"({"type": "Button", "onClick": [{"object": "Orb", "component": "Tally",
                                     "handler": "Reset", "argument": 1}]})")}},
     {"field \"onClick[0]\"", "Tally.Reset takes no argument"}},
    {"RealHandlerWithText",
     {{"scenes/Game.json", scene(R"({"type": "Button", "onClick": [{"object": "Orb", "component": "Tally",
                                     "handler": "Add", "argument": "two"}]})")}},
     {"field \"onClick[0]\"", "Tally.Add takes a number"}},
    {"SharedTemplateField",
     {{"scenes/Game.json", scene(R"({"type": "Settings", "food": "Cake"})")},
      {"templates/Cake.json", R"({"object": {"components": [{"type": "Link", "outside": "Nobody"}]}})"}},
     {"Cake.json (used by scene \"Game\"): object \"Cake\", component \"Link\", field \"outside\"",
      "in template \"Cake\" or in scene \"Game\""}},
    {"MissingSceneFile", {{"scenes/Other.json", "{}"}}, {"build.json", "scene \"Game\" is listed but"}},
    // A wrong value for each kind of field is refused, never rounded, wrapped or truncated.
    {"FractionForAWholeNumber",
     {{"scenes/Game.json", scene(R"({"type": "Settings", "lives": 1.5})")}},
     {"component \"Settings\", field \"lives\"", "expected a whole number, got a number (1.5)"}},
    {"NumberForATruthValue",
     {{"scenes/Game.json", scene(R"({"type": "Settings", "hard": 1})")}},
     {"field \"hard\"", "expected true or false, got a number (1)"}},
    {"ThreeNumbersForA2DVector",
     {{"scenes/Game.json", scene(R"({"type": "Settings", "drift": [1, 2, 3]})")}},
     {"field \"drift\"", "expected [x, y] numbers, got a list of 3"}},
    {"WholeNumberBeyondAnInt",
     {{"scenes/Game.json", scene(R"({"type": "Settings", "lives": 4294967332})")}},
     {"object \"Orb\", component \"Settings\", field \"lives\"",
      "expected a whole number from -2147483648 to 2147483647, got a number (4294967332)"}},
    {"NegativeNumberForAnUnsigned",
     {{"scenes/Game.json", scene(R"({"type": "Settings", "crumbs": -1})")}},
     {"field \"crumbs\"", "expected a whole number from 0 to 4294967295, got a number (-1)"}},
    {"WholeRealBeyondAByte",
     {{"scenes/Game.json", scene(R"({"type": "Settings", "level": 256.0})")}},
     {"field \"level\"", "expected a whole number from 0 to 255, got a number (256.0)"}},
    {"NumberBeyondAFloat",
     {{"scenes/Game.json", scene(R"({"type": "Settings", "speed": 1e300})")}},
     {"field \"speed\"", "expected a number from -3.40282e+38 to 3.40282e+38, got a number (1e+300)"}},
    // Numbers no double holds, in each kind of file.
    {"NumberBeyondADoubleInAScene",
     {{"scenes/Game.json", "{\n  \"objects\": [{\"name\": \"Orb\", \"scale\": 1e400}]\n}"}},
     {"Game.json: number out of range at line 2, column 40: 1e400 is beyond what a number can hold"}},
    {"NumberBeyondADoubleInATemplate",
     {{"scenes/Game.json", scene(R"({"type": "Settings", "food": "Cake"})")},
      {"templates/Cake.json", R"({"object": {"components": [{"type": "Sprite", "radius": -1e999}]}})"}},
     {"templates/Cake.json: number out of range at line 1, column 57: -1e999"}},
    {"NumberBeyondADoubleInTheBuildList",
     {{"scenes/build.json", R"(["Game", 1e400])"}},
     {"build.json: number out of range at line 1, column 10: 1e400"}},
    // Numbers that fit one by one but not once the objects hang under each other: their places
    // and scales in the world would be infinities.
    {"ScaleBeyondAFloatUnderItsParents",
     {{"scenes/Game.json", R"({"objects": [{"name": "Big", "scale": 3e38,
                                            "children": [{"name": "Kid", "scale": [1e30, 1, 1]}]}]})"}},
     {"Game.json: object \"Big/Kid\", field \"scale\"",
      "its scale in the world comes to (inf, 3e+38, 3e+38)"}},
    {"PlaceBeyondAFloatUnderItsParents",
     {{"scenes/Game.json", R"({"objects": [{"name": "Far", "position": [3e38, 0, 0],
                                            "children": [{"name": "Further", "position": [3e38, 1, 0]}]}]})"}},
     {"Game.json: object \"Far/Further\", field \"position\"",
      "its place in the world comes to (inf, 1, 0)"}},
    {"PlaceBeyondAFloatUnderAScaledParent",
     {{"scenes/Game.json", R"({"objects": [{"name": "Wide", "scale": [1e20, 1, 1],
                                            "children": [{"name": "Edge", "position": [1e20, 0, 0]}]}]})"}},
     {"object \"Wide/Edge\", field \"position\"", "(inf, 0, 0)"}},
    {"ScaleBeyondAFloatInATemplate",
     {{"scenes/Game.json", scene(R"({"type": "Settings", "food": "Cake"})")},
      {"templates/Cake.json",
       R"({"object": {"scale": 1e20, "children": [{"name": "Icing", "scale": 1e20}]}})"}},
     {"Cake.json", "object \"Cake/Icing\", field \"scale\"", "(inf, inf, inf)"}},
    // Deep files are refused, or read, without deep calls.
    {"ChildrenNestedTooDeep",
     {{"scenes/Game.json", nestedScene(10000)}},
     {"Game.json: object \"a/a/", "field \"children\"",
      "objects nest at most 64 levels deep and this one is at level 64"}},
    {"DeeplyNestedFieldValue",
     {{"scenes/Game.json", scene(R"({"type": "Settings", "drift": )" + nestedLists(100000) + "}")}},
     {"field \"drift\"", "expected [x, y] numbers, got a list of 1"}},
    {"DeeplyNestedHandlerName",
     {{"scenes/Game.json", scene(R"({"type": "Button", "onClick": [{"object": "Orb", "component": "Tally",
                                     "handler": )" +
                                 nestedLists(100000) + "}]}")}},
     {"field \"onClick[0]\"", "Tally has no handler a list of 1"}},
    {"DeeplyNestedMaterialProperty",
     {{"scenes/Game.json", R"({"materials": {"Glow": {"shader": "Test/Glow", "properties": {"_Amount": )" +
                               nestedLists(100000) + "}}}}"}},
     {"Game.json: material \"Glow\", property \"_Amount\"", "got a list of 1"}},
    // The refused scene's templates go with it, although "A" holds itself.
    {"SelfNamingTemplateOfARefusedScene",
     {{"scenes/Game.json", R"({"templates": {"A": {"components": [{"type": "Settings", "food": "A"}]},
                                             "Z": {"components": [{"type": "Sprite", "radius": "big"}]}}})"}},
     {"Game.json: object \"Z\", component \"Sprite\", field \"radius\""}},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Refusal. With it a
// failure shows the row's name in place of the raw contents of the struct.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

// Takes only the parameter interface, because SceneFilesTest already derives from ::testing::Test.
// TestWithParam would bring in that base a second time.
class SceneFileRefusals : public SceneFilesTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SceneFileRefusals, NameTheFileTheObjectAndTheField) {
    write(GetParam().files);
    // No scene is started: the refusal has to come from the opening alone, before anything could
    // run.
    auto opened = open(content.path());
    ASSERT_FALSE(opened.ok());
    for (const std::string& part : GetParam().expected)
        EXPECT_THAT(opened.error(), HasSubstr(part));
}

// Names each test after its row, so a single refusal can be picked out by a filter. Without this
// the tests would carry bare index numbers that shift when a row is added.
INSTANTIATE_TEST_SUITE_P(SceneFiles, SceneFileRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SceneFilesTest, SetAsideABadSceneIsRefusedWhereverItIsLoadedAndTheOthersPlay) {
    // Replaces the default build list. "Bad" stands between two good scenes, so the test shows
    // that the reading goes on past it, and its index is 1.
    write({{"scenes/build.json", R"(["Game", "Bad", "Other"])"},
           {"scenes/Game.json", R"({"objects": [{"name": "First"}]})"},
           {"scenes/Bad.json", R"({"objects": [{"name": "Orb", )"},
           {"scenes/Other.json", R"({"objects": [{"name": "Second"}]})"}});
    EXPECT_FALSE(open(content.path()).ok()) << "opened strictly, the first bad file stops the opening";
    auto opened = engine::SceneFiles::open(
        content.path(), {t.engine().registry(), t.engine().audio(), t.engine().rendering(), t.engine().log()},
        engine::SceneFiles::BadScenes::SetAside);
    ASSERT_TRUE(opened.ok()) << opened.error();
    // A scene that can be played has no refusal at all, which is different from one with an empty
    // message.
    EXPECT_EQ(opened.value()->refusal("Game"), std::nullopt);
    ASSERT_TRUE(opened.value()->refusal("Bad"));
    EXPECT_THAT(*opened.value()->refusal("Bad"), HasSubstr("Bad.json: not valid JSON at line 1"));
    EXPECT_TRUE(t.log().contains("Scene \"Bad\" is set aside, the others play: "));
    // The library belongs to the engine from here on and `opened` no longer holds it, so all
    // questions to it come before this line.
    t.engine().setLibrary(std::move(opened).value());

    ASSERT_TRUE(t.engine().start("Game"));
    EXPECT_FALSE(t.world().load("Bad"));
    // The same scene asked for by its place in the build list, which must be refused just as it is
    // by name.
    EXPECT_FALSE(t.world().load(1));
    // Frames are run before the name is checked because a change of scene takes effect in a frame.
    // Checked at once, the name would be "Game" even if the refused load had been queued.
    t.frames(2);
    EXPECT_EQ(t.world().name(), "Game") << "the scene shown stays";
    EXPECT_NO_FATAL_FAILURE(named("First"));
    EXPECT_TRUE(t.log().contains("Scene \"Bad\" cannot be loaded; staying in \"Game\""));
    EXPECT_FALSE(t.world().inBuildList("Bad")) << "so menus offer no load of it";
    EXPECT_TRUE(t.world().inBuildList("Other"));
    // The call still returns something to ask, so a caller that waits on it sees a load that is
    // not done.
    EXPECT_FALSE(t.world().loadInBackground("Bad")->isDone());
    EXPECT_FALSE(t.engine().start("Bad"));

    // The refused loads must leave nothing behind that would hold up a good one.
    ASSERT_TRUE(t.world().load("Other"));
    t.frames(2);
    EXPECT_EQ(t.world().name(), "Other");
    EXPECT_NO_FATAL_FAILURE(named("Second"));
}

TEST_F(SceneFilesTest, KeysAreReadByTheirDisplayNames) {
    write({{"scenes/Game.json",
            scene(R"({"type": "KeyShortcut", "keys": ["Escape", "GamepadStart", "Alpha1"]})")}});
    startGame();
    const KeyShortcut* shortcut = named("Orb").component<KeyShortcut>();
    ASSERT_TRUE(shortcut);
    // The list keeps the order of the file. "Alpha1" is the digit key 1, whose code here is the
    // character '1', and a gamepad button is named in the same list as the keyboard's keys.
    EXPECT_EQ(shortcut->keys, (std::vector<KeyCode>{{keys::Escape}, {keys::GamepadStart}, {'1'}}));
}

TEST_F(SceneFilesTest, AFolderUnderTheBuildListsNameIsRefusedWithAMessage) {
    // Makes a folder where the build list should be, so the path exists but cannot be read as a
    // file. No file is written, as the opening must stop at the build list.
    std::filesystem::create_directories(content.path() / "scenes/build.json");
    auto opened = open(content.path());
    ASSERT_FALSE(opened.ok());
    EXPECT_THAT(opened.error(), HasSubstr("build.json: cannot read the file"));
}

// The scenes of a build list are read on several threads, sharing the template files.
class SceneFilesOnThreads : public SceneFilesTest {
protected:
    // Forty scenes, more than there are threads, all using the shared template "Good"; every
    // seventh from S3 also uses "Broken", and S5 is not valid JSON.
    void writeManyScenes() {
        std::map<std::string, std::string> files{
            {"templates/Good.json", R"({"object": {"components": [{"type": "Settings", "lives": 3}]}})"},
            {"templates/Broken.json",
             R"({"object": {"components": [{"type": "Sprite", "radius": "big"}]}})"}};
        std::string list;
        for (int i = 0; i < 40; ++i) {
            const std::string name = "S" + std::to_string(i);
            // The first name opens the list and each later one adds a comma; the closing bracket
            // is added after the loop. After two rounds the text is ["S0", "S1".
            list += (list.empty() ? "[\"" : ", \"") + name + "\"";
            // Picks S3, S10, S17, S24, S31 and S38, six scenes that fail for the same reason. S5
            // is not among them, since 5 leaves a remainder of 5.
            const std::string broken = i % 7 == 3 ? R"(, {"type": "Settings", "food": "Broken"})" : "";
            // S5 breaks off in the middle of an object, so its fault lies in the scene file itself
            // and not in a template it uses.
            files["scenes/" + name + ".json"] =
                i == 5
                    ? std::string(R"({"objects": [{"name": )")
                    : R"({"objects": [{"name": "Orb", "components": [{"type": "Settings", "food": "Good"})" +
                          broken + "]}]}";
        }
        files["scenes/build.json"] = list + "]";
        // Handed over in one go, with the build list that replaces the default one.
        write(files);
    }
};

TEST_F(SceneFilesOnThreads, AStrictOpeningStopsAtTheFirstBadSceneOfTheList) {
    writeManyScenes();
    auto opened = open(content.path());
    ASSERT_FALSE(opened.ok());
    // S3 and S5 are both bad, and the threads may finish them in any order. The error told must
    // still be that of S3, the earlier in the list, so that the same content gives the same
    // message on each run. The fault is in a shared template, so the message names the scene that
    // uses it as well.
    EXPECT_THAT(opened.error(), HasSubstr("Broken.json (used by scene \"S3\"): object \"Broken\", component "
                                          "\"Sprite\", field \"radius\""));
}

TEST_F(SceneFilesOnThreads, SetAsideScenesAreToldInBuildOrderAndTheOthersPlay) {
    writeManyScenes();
    auto opened = engine::SceneFiles::open(
        content.path(), {t.engine().registry(), t.engine().audio(), t.engine().rendering(), t.engine().log()},
        engine::SceneFiles::BadScenes::SetAside);
    ASSERT_TRUE(opened.ok()) << opened.error();
    std::vector<std::string> errors;
    // Keeps only the lines logged as errors, so that other messages do not disturb the count and
    // the positions checked below.
    for (const auto& [level, line] : t.log().lines)
        if (level == LogLevel::Error) errors.push_back(line);
    // Seven scenes are bad but only two errors are told: the six that fail on the same template
    // share one line, and S5 has its own. ASSERT guards the two indexed reads that follow.
    ASSERT_EQ(errors.size(), 2u);
    // Within the line the scenes stand in build order, and this line comes first because S3
    // precedes S5 in the list.
    EXPECT_THAT(errors[0], HasSubstr("Scenes \"S3\", \"S10\", \"S17\", \"S24\", \"S31\", \"S38\" are set "
                                     "aside, the others play: "));
    EXPECT_THAT(errors[0], HasSubstr("Broken.json: object \"Broken\""));
    EXPECT_THAT(errors[1], HasSubstr("Scene \"S5\" is set aside, the others play: "));
    EXPECT_THAT(errors[1], HasSubstr("S5.json: not valid JSON at line 1"));
    for (int i = 0; i < 40; ++i) {
        const std::string name = "S" + std::to_string(i);
        // Goes through all forty scenes, so a good one refused by mistake is caught as surely as a
        // bad one let through.
        EXPECT_EQ(opened.value()->refusal(name).has_value(), i % 7 == 3 || i == 5) << name;
    }
    t.engine().setLibrary(std::move(opened).value());
    // S39 is the last of the list and a good one, as 39 leaves a remainder of 4 when divided by 7.
    // It shows that the reading went on to the end after the failures.
    ASSERT_TRUE(t.engine().start("S39"));
    ASSERT_TRUE(named("Orb").component<Settings>());
    // The template that all the scenes share while they are read on several threads must have
    // reached this one whole, and under its own name.
    EXPECT_EQ(named("Orb").component<Settings>()->food->name, "Good");
}

}  // namespace
}  // namespace orbivore
