// Class-wide values: one set per engine, shared by every component of the game, kept
// across scene loads and fresh in every new engine.

#include <gtest/gtest.h>

#include <string>

#include "platform/class_wide.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

// Keeps no state of its own: everything goes through classWide, which finds the values by their
// type. Two pickers in one engine therefore read and write the same ClassWide.
class LevelPicker : public Component {
public:
    struct ClassWide {
        std::string levelName;
        int picks = 0;
    };

    void pick(std::string level) {
        classWide<ClassWide>().levelName = std::move(level);
        ++classWide<ClassWide>().picks;
    }
    const ClassWide& shared() const { return classWide<ClassWide>(); }
};

TEST(ClassWideValues, AreMadeOnFirstUseAndSharedByEveryComponentOfTheGame) {
    testing::TestEngine t;
    auto& first = t.add<LevelPicker>(t.object("First"));
    auto& second = t.add<LevelPicker>(t.object("Second"));
    // Checked before any pick() or shared(), since the first access creates the values.
    EXPECT_FALSE(t.engine().classWide().contains<LevelPicker::ClassWide>());

    first.pick("level2");
    // Comparing addresses proves that there is one object, where equal contents could also come
    // from two copies.
    EXPECT_EQ(&first.shared(), &second.shared());
    EXPECT_EQ(second.shared().levelName, "level2");
    EXPECT_EQ(t.engine().classWide().get<LevelPicker::ClassWide>().picks, 1);
}

TEST(ClassWideValues, DifferentTypesAreKeptApart) {
    struct Volume {
        int level = 7;
    };
    ClassWideValues values;
    values.get<LevelPicker::ClassWide>().picks = 3;
    // A value made on first use gets its member initialisers, so 7 appears without anyone setting
    // it.
    EXPECT_EQ(values.get<Volume>().level, 7);
    EXPECT_EQ(values.get<LevelPicker::ClassWide>().picks, 3);
}

TEST(ClassWideValues, ASceneLoadKeepsThem) {
    testing::TestEngine t;
    t.library().add("firstscene",
                    [](engine::World& w) { w.addComponent<LevelPicker>(w.createObject("Menu")); });
    t.library().add("Loading",
                    [](engine::World& w) { w.addComponent<LevelPicker>(w.createObject("Loader")); });
    ASSERT_TRUE(t.engine().start("firstscene"));
    t.world().findByName("Menu")->component<LevelPicker>()->pick("level3");
    t.world().load("Loading");
    // The load is carried out by this frame; the Loader object can only be looked up afterwards.
    t.frame();

    LevelPicker* loader = t.world().findByName("Loader")->component<LevelPicker>();
    EXPECT_EQ(loader->shared().levelName, "level3");
    // The picker that made this pick belonged to the previous scene, so the count must live in the
    // engine and not in a component.
    EXPECT_EQ(loader->shared().picks, 1);
}

TEST(ClassWideValues, ANewEngineStartsFreshAndEnginesAliveTogetherShareNothing) {
    {
        // Destroyed at the end of this block, before the other two engines exist. Values held in a
        // static would survive and show up in them as one pick.
        testing::TestEngine earlier;
        earlier.add<LevelPicker>(earlier.object("Menu")).pick("level4");
    }
    testing::TestEngine first;
    testing::TestEngine second;
    auto& inFirst = first.add<LevelPicker>(first.object("Menu"));
    auto& inSecond = second.add<LevelPicker>(second.object("Menu"));
    // This read also creates the first engine's values, before the pick that the second engine
    // must not see.
    EXPECT_EQ(inFirst.shared().picks, 0) << "nothing is left over from the earlier engine";

    inFirst.pick("level5");
    EXPECT_EQ(inSecond.shared().picks, 0);
    EXPECT_EQ(inSecond.shared().levelName, "");
}

}  // namespace
}  // namespace orbivore
