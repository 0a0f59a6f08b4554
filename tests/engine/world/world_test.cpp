// Signals, destruction, spawning and scene loading.

#include <gtest/gtest.h>

#include "engine/world/blueprint.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

TEST(Signals, HiddenObjectsAreInvisibleToBothLookups) {
    TestEngine t;
    // The last argument places the object hidden; it has its tag from the start but must not be
    // found by it yet.
    SceneObject& freeze = t.object("FreezePlayer", "freezeGame", false);
    EXPECT_FALSE(t.world().exists("freezeGame"));
    EXPECT_TRUE(t.world().findAll("freezeGame").empty());
    freeze.setActive(true);
    // The lookup returns a handle, so the object behind it is compared by address.
    EXPECT_EQ(t.world().find("freezeGame").get(), &freeze);
    freeze.setActive(false);
    EXPECT_FALSE(t.world().find("freezeGame"));
}

TEST(Signals, ASignalHoldsWhileEitherOfTwoObjectsExists) {
    TestEngine t;
    SceneObject& blue = t.object("blue", "BLUE");
    SceneObject& blue2 = t.object("blue2", "BLUE");
    EXPECT_EQ(t.world().count("BLUE"), 2u);
    // Hiding one holder of the tag leaves blue2 to keep the signal up.
    blue.setActive(false);
    EXPECT_TRUE(t.world().exists("BLUE"));
    t.world().destroy(blue2.ref(), 0);
    EXPECT_TRUE(t.world().exists("BLUE")) << "still there until the end of the frame";
    t.frame();
    // blue still exists but is hidden, and blue2 is destroyed, so nothing visible carries the tag.
    EXPECT_FALSE(t.world().exists("BLUE"));
}

TEST(Signals, HidingAParentHidesItsChildrenFromLookups) {
    TestEngine t;
    SceneObject& panel = t.object("Panel");
    t.object("Child", "Finish", true, &panel);
    EXPECT_TRUE(t.world().exists("Finish"));
    // The child's own active state is not touched. It drops out of the lookups because its parent
    // is hidden, which is why showing the panel is enough to bring it back.
    panel.setActive(false);
    EXPECT_FALSE(t.world().exists("Finish"));
    panel.setActive(true);
    EXPECT_TRUE(t.world().exists("Finish"));
}

TEST(Signals, RetaggingMovesTheObjectBetweenSignals) {
    TestEngine t;
    SceneObject& object = t.object("Thing", "hola");
    object.setTag("hola2");
    // Both sides are checked: the old tag must lose the object as well as the new one gain it.
    EXPECT_FALSE(t.world().exists("hola"));
    EXPECT_TRUE(t.world().exists("hola2"));
}

// Tags that share their first and last eight characters are still told apart.
TEST(Signals, TagsThatDifferOnlyInTheMiddleOfALongNameAreToldApart) {
    TestEngine t;
    // The two tags are 20 characters long and share "Spawner_" and "TheField"; they differ just in
    // the four characters between, "Lft_" and "Rgt_".
    SceneObject& left = t.object("Left", "Spawner_Lft_TheField");
    SceneObject& right = t.object("Right", "Spawner_Rgt_TheField");
    t.object("Short", "a");
    EXPECT_EQ(t.world().find("Spawner_Lft_TheField").get(), &left);
    EXPECT_EQ(t.world().find("Spawner_Rgt_TheField").get(), &right);
    // No object carries this tag, yet its length, start and end match two that exist, so a lookup
    // that compared no more than those would wrongly find one.
    EXPECT_FALSE(t.world().exists("Spawner_Mid_TheField"));
    EXPECT_EQ(t.world().count("a"), 1u);
    EXPECT_FALSE(t.world().exists("b"));
    EXPECT_FALSE(t.world().exists(""));
}

// An object answers each question about its components as of now: a component added since
// the last question counts, the first of a kind stays the first, and kinds stay apart.
TEST(Components, AnObjectAskedAgainCountsWhatWasAddedSinceAndKeepsKindsApart) {
    TestEngine t;
    SceneObject& object = t.object("Holder");
    // Asking before anything is added matters: an answer of none that was remembered must not
    // outlive the add that follows.
    EXPECT_EQ(object.component<Sprite>(), nullptr);
    Sprite& first = t.add<Sprite>(object);
    EXPECT_EQ(object.component<Sprite>(), &first);
    t.add<Sprite>(object);
    EXPECT_EQ(object.component<Sprite>(), &first);
    EXPECT_EQ(object.component<Camera>(), nullptr);
    // A Sprite is also a Renderer, so asking by the base class finds the same component, and
    // asking with const does too.
    EXPECT_EQ(object.component<Renderer>(), &first);
    EXPECT_EQ(object.component<const Sprite>(), &first);
    Camera& camera = t.add<Camera>(object);
    EXPECT_EQ(object.component<Camera>(), &camera);
    // Asked once more after the Camera was added, since an add may renew remembered answers and
    // must not change this one.
    EXPECT_EQ(object.component<Sprite>(), &first);
}

TEST(Destruction, AtTheEndOfTheFrameOrAfterADelayInScaledTime) {
    TestEngine t;
    SceneObject& now = t.object("Now");
    SceneObject& later = t.object("Later");
    // Handles are taken up front because the references dangle once the objects are destroyed,
    // while a handle then reads as none.
    ObjectRef nowRef = now.ref();
    ObjectRef laterRef = later.ref();
    t.world().destroy(nowRef, 0);
    t.world().destroy(laterRef, 1.0f);
    // Even a delay of 0 leaves the object alive until the frame ends.
    EXPECT_TRUE(nowRef);
    // Two frames of 0.25 use up 0.5 of the 1.0 second delay.
    t.frames(2, 0.25f);
    EXPECT_FALSE(nowRef);
    EXPECT_TRUE(laterRef);
    t.clock().setTimeScale(0);
    // Ten frames of 0.25 are 2.5 seconds of real time, far beyond the delay, but they add nothing
    // while the scale is 0.
    t.frames(10, 0.25f);
    EXPECT_TRUE(laterRef) << "the delay counts scaled time";
    t.clock().setTimeScale(1);
    t.frame(0.25f);
    // The scaled time since the request is now 0.75; the next frame brings it to 1.0 and ends the
    // object.
    EXPECT_TRUE(laterRef);
    t.frame(0.25f);
    EXPECT_FALSE(laterRef);
}

TEST(Destruction, TheEarliestOfSeveralRequestsWins) {
    TestEngine t;
    ObjectRef ref = t.object("Twice").ref();
    t.world().destroy(ref, 3.0f);
    t.world().destroy(ref, 1.0f);
    // Four frames of 0.25 reach the delay of 1.0 second but not that of 3.0, so the second request
    // must have replaced the first.
    t.frames(4, 0.25f);
    EXPECT_FALSE(ref);
}

TEST(Destruction, DestroyingAParentTakesItsChildrenAndHandlesReadNone) {
    TestEngine t;
    SceneObject& parent = t.object("Parent");
    // Just the child's handle is kept: no destruction is requested for the child itself, so its
    // end can come only through the parent.
    ObjectRef child = t.object("Child", "food", true, &parent).ref();
    t.world().destroy(parent.ref(), 0);
    t.frame();
    EXPECT_FALSE(child);
    EXPECT_FALSE(t.world().exists("food"));
    EXPECT_EQ(t.world().objectCount(), 0u);
}

TEST(Time, TimeScaleZeroFreezesScaledTimeButNotRealTimeOrFrames) {
    TestEngine t;
    t.frames(8, 0.25f);
    // 8 × 0.25 = 2.0. A quarter is exact in binary, so the sums carry no rounding error.
    EXPECT_DOUBLE_EQ(t.clock().time(), 2.0);
    t.clock().setTimeScale(0);
    t.frames(3, 0.25f);
    EXPECT_DOUBLE_EQ(t.clock().time(), 2.0);
    EXPECT_FLOAT_EQ(t.clock().deltaTime(), 0);
    // The frozen frames count here: 2.0 + 3 × 0.25 = 2.75. The frame count likewise goes on, to 8
    // + 3 = 11.
    EXPECT_DOUBLE_EQ(t.clock().realTime(), 2.75);
    EXPECT_EQ(t.clock().frameCount(), 11u);
    // A frame of 5 seconds is cut to a third of a second, and the unscaled delta shows the cut
    // even though the time scale is still 0.
    t.frame(5.0f);
    EXPECT_FLOAT_EQ(t.clock().unscaledDeltaTime(), 1.0f / 3) << "a stall never throws the game forward";
}

// A template whose root refers to its own child: a spawned copy refers to its own.
class Holder : public Component {
public:
    ObjectRef part;
    // Makes the reference known to the schema under "part", the name by which the blueprint below
    // fills it in.
    static void describe(Schema<Holder>& s) { s.field("part", &Holder::part); }
};

TEST(Spawning, CopiesAreNamedAfterTheTemplateAndReferToTheirOwnParts) {
    TestEngine t;
    t.engine().registry().add<Holder>("Holder");
    auto debris = std::make_shared<ObjectTemplate>();
    debris->name = "Debris";
    NodeBlueprint root;
    root.name = "Debris";
    root.tag = "Debris";
    ComponentBlueprint holder;
    holder.schema = t.engine().registry().find("Holder");
    // NodeLink{1} means the second entry of the template's nodes, the Shard. It is an index and
    // not an object, so each spawned copy can resolve it to its own part.
    holder.fields.push_back({holder.schema->field("part"), {NodeLink{1}}});
    root.components.push_back(holder);
    NodeBlueprint part;
    part.name = "Shard";
    // The parent is an index into nodes as well; 0 is the root, which stands first in the list
    // below.
    part.parent = 0;
    part.position = {0, 1, 0};
    debris->nodes = {root, part};

    ObjectRef a = t.world().spawn(debris, {5, 0, 0});
    ObjectRef b = t.world().spawn(debris, {-5, 0, 0});
    EXPECT_EQ(a->name(), "Debris(Clone)");
    EXPECT_EQ(a->transform().position(), Vec3(5, 0, 0));
    // The tag is copied unchanged, while the name gets "(Clone)" appended.
    EXPECT_EQ(t.world().count("Debris"), 2u);
    SceneObject* aPart = a->component<Holder>()->part.get();
    SceneObject* bPart = b->component<Holder>()->part.get();
    // Stops here on null, because the lines below dereference the pointer.
    ASSERT_NE(aPart, nullptr);
    EXPECT_NE(aPart, bPart);
    EXPECT_EQ(&aPart->transform().parent()->object(), a.get());
    // The node's position is relative to its parent: {5, 0, 0} plus {0, 1, 0}.
    EXPECT_EQ(aPart->transform().position(), Vec3(5, 1, 0));
}

TEST(SceneLoading, EndsEveryOldObjectButTheSurvivors) {
    TestEngine t;
    ObjectRef music;
    // The order of adding sets the build positions, so "menu" is 0 and "timer2" is 1. The function
    // runs when the scene is loaded, and only then is the music handle filled in.
    t.library().add("menu", [&](engine::World& w) {
        w.createObject("Signal", "timesup");
        music = w.createObject("Music").ref();
    });
    t.library().add("timer2", [&](engine::World& w) { w.createObject("Orb", "player"); });
    ASSERT_TRUE(t.engine().start("menu"));
    // Must come after the start, which creates the object, and before the frame that carries out
    // the load.
    t.world().keepAcrossLoads(music);
    t.world().load("timer2");
    EXPECT_TRUE(t.world().exists("timesup")) << "the load happens at the end of the frame";
    t.frame();
    EXPECT_FALSE(t.world().exists("timesup"));
    EXPECT_TRUE(t.world().exists("player"));
    // The handle taken in the old scene still refers to the object, so the survivor was carried
    // over and not created anew.
    EXPECT_TRUE(music);
    EXPECT_EQ(t.world().name(), "timer2");
    EXPECT_EQ(t.world().buildIndex(), 1);
}

TEST(SceneLoading, AnUnknownNameIsLoggedAndTheSceneGoesOn) {
    TestEngine t;
    t.library().add("timer2", [](engine::World& w) { w.createObject("Orb", "player"); });
    ASSERT_TRUE(t.engine().start("timer2"));
    t.world().load("nowhere");
    t.frame();
    // The name is logged in quotation marks, and the frame after the refused load leaves the
    // running scene and its objects in place.
    EXPECT_TRUE(t.log().contains("\"nowhere\""));
    EXPECT_EQ(t.world().name(), "timer2");
    EXPECT_TRUE(t.world().exists("player"));
}

TEST(SceneLoading, ABackgroundLoadWaitsForActivation) {
    TestEngine t;
    t.library().add("Loading", [](engine::World& w) { w.createObject("Icon"); });
    t.library().add("Level1", [](engine::World& w) { w.createObject("Marker", "Level1"); });
    ASSERT_TRUE(t.engine().start("Loading"));
    auto load = t.world().loadInBackground("Level1");
    // Has to be set before the next frame, or the load could activate as soon as it is ready.
    load->setAllowActivation(false);
    t.frames(5);
    // Done means ready here, not shown: the old scene goes on for as long as activation is held
    // back.
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(t.world().name(), "Loading");
    load->setAllowActivation(true);
    t.frame();
    EXPECT_EQ(t.world().name(), "Level1");
}

}  // namespace
}  // namespace orbivore

namespace orbivore {
namespace {

// Hears the after-load notification from its creation step until it is destroyed.
class LoadListener : public Component {
public:
    std::vector<int>* heard = nullptr;  // the build positions it heard, kept outside: it may go

protected:
    void onCreate() override {
        // The callback captures this, so it must not outlive the component; the connection is kept
        // in a member for that reason and ends together with it.
        afterLoad_ = scene().afterLoad().connect([this](int buildIndex) { heard->push_back(buildIndex); });
    }

private:
    Connection afterLoad_;
};

TEST(SceneLoading, SurvivorsHearEveryLoadWithItsBuildPositionAndLoadsByPositionWork) {
    testing::TestEngine t;
    t.library().add("firstscene", [](engine::World& w) { w.createObject("Menu"); });
    t.library().add("timer2", [](engine::World& w) { w.createObject("Orb", "player"); });
    ASSERT_TRUE(t.engine().start("firstscene"));
    // Created after the first scene has started, so its listener does not hear that scene's own
    // load.
    SceneObject& music = t.object("Music");
    std::vector<int> heard;
    t.add<LoadListener>(music, [&](LoadListener& l) { l.heard = &heard; });
    t.world().keepAcrossLoads(music.ref());
    // By position: 1 is "timer2", the second scene added. The way back is by name, so both kinds
    // of load are heard.
    t.world().load(1);
    t.frame();
    t.world().load("firstscene");
    t.frame();
    EXPECT_EQ(heard, (std::vector<int>{1, 0}));
    // The history also holds the starting scene, which the listener missed, and repeats a scene
    // that is loaded again.
    EXPECT_EQ(t.world().loadHistory(), (std::vector<std::string>{"firstscene", "timer2", "firstscene"}));
    // Two scenes give the positions 0 and 1, so 7 is refused at once and logged.
    EXPECT_FALSE(t.world().load(7));
    t.frame();
    EXPECT_TRUE(t.log().contains("No scene at build position 7"));
}

TEST(SceneLoading, ALoadedSceneHearsItsOwnLoadAndTheOldSceneHearsNothing) {
    testing::TestEngine t;
    std::vector<int> heardInMenu;
    std::vector<int> heardInRound;
    t.library().add("firstscene", [&](engine::World& w) {
        w.addComponent<LoadListener>(w.createObject("Menu"),
                                     [&](LoadListener& l) { l.heard = &heardInMenu; });
    });
    t.library().add("timer2", [&](engine::World& w) {
        w.addComponent<LoadListener>(w.createObject("Orb"),
                                     [&](LoadListener& l) { l.heard = &heardInRound; });
    });
    ASSERT_TRUE(t.engine().start("firstscene"));
    // Starting the engine counts as a load, and a listener created by the scene itself is
    // connected in time to hear it.
    EXPECT_EQ(heardInMenu, (std::vector<int>{0}));
    t.world().load("timer2");
    t.frame();
    // Still a single entry: the old scene's objects are gone before the notification for the new
    // scene is raised.
    EXPECT_EQ(heardInMenu, (std::vector<int>{0})) << "the menu's listener went with its scene";
    EXPECT_EQ(heardInRound, (std::vector<int>{1}));
    // One listener is left, the round's; the destroyed listener's connection was removed and not
    // merely silenced.
    EXPECT_EQ(t.world().afterLoad().listenerCount(), 1u);
}

TEST(SceneLoading, ALoadSaysWhetherItWasAccepted) {
    testing::TestEngine t;
    t.library().add("firstscene", [](engine::World& w) { w.createObject("Menu"); });
    t.library().add("timer2", [](engine::World& w) { w.createObject("Orb", "player"); });
    ASSERT_TRUE(t.engine().start("firstscene"));
    Scene& scene = t.world();
    // Four requests fall within one frame. The two accepted ones both mean "timer2", by name and
    // by position 1, and the two refused ones come after them, so the last check shows that a
    // refusal leaves the pending load alone.
    EXPECT_TRUE(scene.load("timer2"));
    EXPECT_TRUE(scene.load(1));
    EXPECT_FALSE(scene.load("nowhere"));
    EXPECT_FALSE(scene.load(-1));
    t.frame();
    EXPECT_EQ(scene.name(), "timer2") << "a refused load does not cancel an accepted one";
}

TEST(SceneLoading, TheBuildListAnswersWhetherAScenePlaysWithoutLoggingAnything) {
    testing::TestEngine t;
    t.library().add("firstscene", [](engine::World& w) { w.createObject("Menu"); });
    ASSERT_TRUE(t.engine().start("firstscene"));
    const Scene& scene = t.world();
    EXPECT_TRUE(scene.inBuildList("firstscene"));
    EXPECT_FALSE(scene.inBuildList("relax"));
    EXPECT_FALSE(scene.inBuildList("FirstScene")) << "scene names are case-sensitive";
    // Unlike a load of an unknown name, asking is free of side effects, so the misses above must
    // leave no error in the log.
    EXPECT_EQ(t.log().count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace orbivore
