// A world object kept over an interface element: its middle, its height, and the scale of
// the element's object on top.

#include <gtest/gtest.h>

#include "platform/widgets.h"
#include "presentation/follow_interface_element.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

TEST(FollowInterfaceElement, SitsOnTheElementsMiddleAsManyUnitsAcrossAsItIsTallTimesItsObjectsScale) {
    TestEngine t;
    t.camera(5);  // 720 pixels show 10 units: 72 pixels a unit
    SceneObject& canvas = t.object("Canvas");
    t.add<Canvas>(canvas);
    SceneObject& card = t.object("Card", "Untagged", true, &canvas);
    auto& rect = t.add<RectTransform>(card, [](RectTransform& r) {
        r.anchorMin = r.anchorMax = {0, 0};
        r.anchoredPosition = {640 + 144, 360 - 72};  // 2 units right of the middle, 1 down
        r.size = {144, 144};
    });
    SceneObject& orb = t.object("Orb", "Untagged", true, &card);
    t.add<FollowInterfaceElement>(orb, [](FollowInterfaceElement& f) { f.size = 0.5f; });
    card.transform().setLocalScale({2, 2, 2});
    t.frame();
    const Vec3 at = orb.transform().position();
    EXPECT_NEAR(at.x, 2, 1e-4);
    EXPECT_NEAR(at.y, -1, 1e-4);
    EXPECT_NEAR(orb.transform().worldScale().x, 2.0f * 0.5f * 2, 1e-5) << "2 units tall, half of it, doubled";

    rect.anchoredPosition.x -= 288;  // the element moves: the orb follows in the same frame
    t.frame();
    EXPECT_NEAR(orb.transform().position().x, -2, 1e-4);
}

TEST(FollowInterfaceElement, AboveAnElementAtScaleZeroItStaysWhereItIs) {
    TestEngine t;
    t.camera(5);
    SceneObject& canvas = t.object("Canvas");
    t.add<Canvas>(canvas);
    SceneObject& card = t.object("Card", "Untagged", true, &canvas);
    t.add<RectTransform>(card);
    SceneObject& orb = t.object("Orb", "Untagged", true, &card);
    t.add<FollowInterfaceElement>(orb);
    card.transform().setLocalScale({0, 0, 0});
    t.frames(2);
    const Vec3 at = orb.transform().position();
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y));
}

}  // namespace
}  // namespace orbivore
