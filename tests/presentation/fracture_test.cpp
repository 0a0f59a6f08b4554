// Breakable objects: the player's touch swaps in the broken copy; nothing else does.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/world/blueprint.h"
#include "presentation/fracture.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// The smallest template that can be copied: one root node without components. The copy in the
// world carries the name with "(Clone)" added, which is what the tests search for.
TemplateRef brokenRock() {
    auto broken = std::make_shared<ObjectTemplate>();
    broken->name = "RockPieces";
    NodeBlueprint root;
    root.name = "RockPieces";
    broken->nodes = {root};
    return broken;
}

struct Breakable {
    SceneObject* rock = nullptr;
    Fracture* fracture = nullptr;
};

// Position and rotation are both away from their defaults, so a copy placed at the origin or left
// unturned would be noticed. The template is set before the component is created.
Breakable makeRock(TestEngine& t) {
    Breakable parts;
    parts.rock = &t.object("Rock", "Debris");
    parts.rock->transform().setPosition({3, 4, 0});
    parts.rock->transform().setRotation(angleAxis(30, {0, 0, 1}));
    parts.fracture = &t.add<Fracture>(*parts.rock, [](Fracture& f) { f.fractured = brokenRock(); });
    return parts;
}

TEST(Fracture, ThePlayersTouchPutsTheBrokenCopyInPlaceAndTheObjectIsGoneAtTheEndOfTheFrame) {
    TestEngine t;
    Breakable parts = makeRock(t);
    // The reference turns false once the object is destroyed, so it can still be asked after the
    // last frame, when the plain pointer in parts no longer may be.
    const ObjectRef rock = parts.rock->ref();
    SceneObject& player = t.object("Orb", "player");
    t.frame();

    t.world().deliverContacts2D({{player.ref(), rock}});
    // No frame runs between the contact and this search: the copy has to exist as soon as the
    // contact is handled, while the old object is still there.
    ObjectRef pieces = t.world().findByName("RockPieces(Clone)");
    ASSERT_TRUE(pieces);
    EXPECT_EQ(pieces->transform().position(), Vec3(3, 4, 0));
    const Quat turned = pieces->transform().rotation();
    const Quat expected = angleAxis(30, {0, 0, 1});
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1,
    // and its absolute value is compared.
    EXPECT_NEAR(std::abs(glm::dot(turned, expected)), 1, 1e-6f) << "same rotation";
    EXPECT_TRUE(rock) << "destruction waits for the end of the frame";

    t.frame();
    EXPECT_FALSE(rock);
    EXPECT_TRUE(pieces);
}

TEST(Fracture, ContactsWithAnythingButThePlayerAreIgnored) {
    // The tag is compared with its case: "Player" must not count as "player". "Debris" is the
    // rock's own tag, so two rocks touching do not break each other.
    for (const char* tag : {"Player", "Debris", "food2", "Untagged"}) {
        SCOPED_TRACE(tag);
        TestEngine t;
        Breakable parts = makeRock(t);
        SceneObject& other = t.object("Other", tag);
        t.frame();
        t.world().deliverContacts2D({{parts.rock->ref(), other.ref()}});
        t.frame();
        EXPECT_TRUE(parts.rock->ref());
        EXPECT_FALSE(t.world().findByName("RockPieces(Clone)"));
    }
}

// Switching the component off does not stop contacts from reaching it. The rock also stands first
// in the pair here, while the first test puts the player first, so either order has to work.
TEST(Fracture, ADisabledFractureStillBreaks) {
    TestEngine t;
    Breakable parts = makeRock(t);
    const ObjectRef rock = parts.rock->ref();
    parts.fracture->setEnabled(false);
    SceneObject& player = t.object("Orb", "player");
    t.frame();
    t.world().deliverContacts2D({{rock, player.ref()}});
    t.frame();
    EXPECT_FALSE(rock);
    EXPECT_TRUE(t.world().findByName("RockPieces(Clone)"));
}

// Both contacts arrive in one delivery, before the frame's end removes the rock, so the second one
// still finds it alive. Without remembering the first break, the fracture would leave two copies
// in the same place.
TEST(Fracture, TwoTouchesBeforeTheObjectGoesLeaveOneBrokenCopy) {
    TestEngine t;
    Breakable parts = makeRock(t);
    SceneObject& player = t.object("Orb", "player");
    t.frame();
    t.world().deliverContacts2D({{player.ref(), parts.rock->ref()}, {player.ref(), parts.rock->ref()}});
    t.frame();
    int copies = 0;
    for (SceneObject* object : t.world().objects())
        copies += object->name() == "RockPieces(Clone)";
    EXPECT_EQ(copies, 1);
}

}  // namespace
}  // namespace orbivore
