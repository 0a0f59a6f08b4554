/*
 * Draws small scenes into a real window and reads the pixels back, to compare what is on screen
 * with the engine's own mappings, rectangles and colours. A test builds its objects in the
 * fixture's game, passes input with frame() where it needs some, and then draws; a picture already
 * taken does not follow later changes, so a new state needs a new draw. Sample points are in
 * engine pixels, whose y grows upwards, while picture rows count down from the top, so the tests
 * that scan a whole picture convert between the two.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "desktop/orb_shader.h"
#include "desktop/screenshot.h"
#include "desktop_test_support.h"
#include "platform/pointer_steering.h"
#include "presentation/register_presentation.h"
#include "support/temporary_folder.h"

namespace orbivore::testing {
namespace {

constexpr Color kBackground{0.1f, 0.1f, 0.3f, 1};
constexpr Color kField{0.5f, 0.5f, 0.5f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Whether a world point is inside a shape, outside it, or too near its edge to say.
enum class Side { Inside, Outside, Edge };

Side sideOfBox(Vec2 local, Vec2 half, float margin) {
    const Vec2 away = glm::abs(local) - half;
    if (away.x < -margin && away.y < -margin) return Side::Inside;
    if (away.x > margin || away.y > margin) return Side::Outside;
    return Side::Edge;
}

// With radius 0.5 and margin 0.0375, distances below 0.4625 are Inside and those above 0.5375 are
// Outside.
Side sideOfCircle(Vec2 local, float radius, float margin) {
    const float distance = glm::length(local);
    if (distance < radius - margin) return Side::Inside;
    if (distance > radius + margin) return Side::Outside;
    return Side::Edge;
}

class WorldDrawing : public WindowTest, public ::testing::WithParamInterface<desktop::RendererKind> {
protected:
    void SetUp() override {
        // Set before the window opens, so that it covers the whole life of the accelerated
        // renderer; the software renderer goes without.
        if (GetParam() == desktop::RendererKind::Accelerated) driverLeaks_.emplace();
        openWindow(GetParam());
    }
    // Takes things down in the reverse of the order they were made: the renderer before the window
    // it draws into, and the leak guard last, so that it still holds while both are destroyed.
    void TearDown() override {
        renderer_.reset();
        window_.reset();
        driverLeaks_.reset();
    }
    std::optional<DriverLeaksIgnored> driverLeaks_;
};

// Each pixel's centre goes through Camera::screenToWorld, and the shape found there must be
// the one drawn; only pixels within a pixel and a half of an edge are left out.
TEST_P(WorldDrawing, EveryPixelShowsWhatScreenToWorldFindsUnderIt) {
    // The camera stands off the origin on both axes, so a mapping that forgot its position or
    // flipped an axis would not agree with the picture.
    Camera& view = camera({1, 0.5f, -10}, 3, kBackground);
    shape("Field", {0, 0, 0}, box({6, 4}), kField);
    shape("Orb", {2, 1, 0}, circle(0.5f), kRed, 1);
    Sprite& tilted = shape("Debris", {-1.5f, -1, 0}, box({1, 0.5f}), kGreen, 1);
    tilted.transform().setRotation(angleAxis(30, {0, 0, 1}));
    const Pixels pixels = draw();

    // The window's height shows 2 * orthographicSize world units, so a pixel and a half is 1.5 * 2
    // * 3 / 240 = 0.0375 units.
    const float margin = 1.5f * 2 * view.orthographicSize / static_cast<float>(pixels.height());
    // Turning a point back by the box's rotation puts it on the box's own axes, which is what
    // sideOfBox expects.
    const Quat untilt = glm::inverse(tilted.transform().rotation());
    int checked = 0, wrong = 0;
    for (int row = 0; row < pixels.height(); ++row) {
        for (int column = 0; column < pixels.width(); ++column) {
            // The half picks the pixel's centre, and the subtraction turns the row over: row 0 of
            // 240 is y 239.5.
            const Vec2 enginePixel(column + 0.5f, pixels.height() - row - 0.5f);
            const Vec2 world(view.screenToWorld(enginePixel));
            const Side orb = sideOfCircle(world - Vec2(2, 1), 0.5f, margin);
            const Side debris =
                sideOfBox(Vec2(untilt * Vec3(world - Vec2(-1.5f, -1), 0)), {0.5f, 0.25f}, margin);
            const Side field = sideOfBox(world, {3, 2}, margin);
            // Near an edge the pixel may rightly show either side's colour, so no answer is
            // expected there.
            if (orb == Side::Edge || debris == Side::Edge || field == Side::Edge) continue;
            // Front to back: the orb and the debris have the higher order and lie within the
            // field. They do not overlap each other, so which of the two is asked first makes no
            // difference.
            const Color expected = orb == Side::Inside      ? kRed
                                   : debris == Side::Inside ? kGreen
                                   : field == Side::Inside  ? kField
                                                            : kBackground;
            ++checked;
            if (!near(pixels.at(column, row), toColor32(expected))) {
                // Only the first five wrong pixels are described, as a broken mapping could give
                // thousands; all of them are counted.
                if (++wrong <= 5)
                    ADD_FAILURE() << "pixel " << column << "," << row << " is "
                                  << describe(pixels.at(column, row)) << ", expected "
                                  << describe(toColor32(expected));
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // At 320 by 240 this asks for more than 69120 of 76800 pixels, so that the edge rule cannot
    // quietly leave out most of the picture.
    EXPECT_GT(checked, pixels.width() * pixels.height() * 9 / 10);
    // And the forward mapping: the orb's centre is red where worldToScreen puts it.
    EXPECT_TRUE(near(pixels.atEngine(view.worldToScreen({2, 1, 0})), toColor32(kRed)));
}

// The names end up in the test names, where GoogleTest takes no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Renderers, WorldDrawing,
                         ::testing::Values(desktop::RendererKind::Software,
                                           desktop::RendererKind::Accelerated),
                         [](const auto& instance) {
                             return instance.param == desktop::RendererKind::Software ? "Software"
                                                                                      : "Accelerated";
                         });

using Drawing = WindowTest;

// Second is created after First but has a lower order, so it must stay hidden throughout. Third
// shares First's order and covers it by being created later; with Third inactive, red shows and
// not green.
TEST_F(Drawing, HigherOrdersDrawOnTopAndEqualOrdersKeepCreationOrder) {
    camera({0, 0, -10}, 3, kBackground);
    shape("First", {0, 0, 0}, box({2, 2}), kRed, 1);
    shape("Second", {0, 0, 0}, box({2, 2}), kGreen, 0);
    Sprite& third = shape("Third", {0, 0, 0}, box({2, 2}), kBlue, 1);
    const Vec2 middle(kWindowWidth / 2.0f, kWindowHeight / 2.0f);

    EXPECT_TRUE(near(draw().atEngine(middle), toColor32(kBlue)));
    third.object().setActive(false);
    EXPECT_TRUE(near(draw().atEngine(middle), toColor32(kRed)));
}

struct OrbPlacement {
    const char* name;
    // In fractions of the circle's bounding square, from its lower left corner; only x and y are
    // used.
    Vec4 center;
    // In the same fractions: 0.5 is one world unit, as the square is 2 wide.
    float radius;
    Vec2 coreOffset;   // where the core lands, from the shape's centre, in world units
    Vec2 emptyOffset;  // a point that must stay background
};

class OrbDrawing : public WindowTest, public ::testing::WithParamInterface<OrbPlacement> {};

// Core, edge and glow get a primary colour each, so the channel that is lit tells which part of
// the orb a sample hit.
TEST_P(OrbDrawing, CenterAndRadiusPlaceTheCoreAndTheGlowAroundIt) {
    const OrbPlacement& placement = GetParam();
    Camera& view = camera({0, 0, -10}, 3, {0, 0, 0, 1});
    Sprite& orb = shape("Orb", {0.5f, 0, 0}, circle(1), kGreen);
    // Must come before findShader, which looks the orb's shader up by name.
    registerPresentationShaders(game_.engine().rendering());
    auto material =
        std::make_shared<Material>(game_.engine().rendering().findShader(desktop::kOrbShaderName));
    material->setColor("_Color", kRed);
    material->setColor("_EdgeColor", kBlue);
    material->setColor("_GlowColor", {0, 1, 0, 1});
    material->setFloat("_Core", 0.6f);
    material->setFloat("_GlowThickness", 0.4f);
    material->setFloat("_Amount", 0);
    material->setFloat("_Amplitude", 0);
    // The placement is in the unit square of the circle's bounds (2 units wide, from x -0.5);
    // the material takes world units, as the orb component writes them.
    const Vec2 low(-0.5f, -1.0f);
    // For "Right", (0.75, 0.5) becomes (-0.5, -1) + (1.5, 1) = (1, 0). That is 0.5 to the right of
    // the orb's position, which is the coreOffset given for that case.
    material->setVector("_Center", Vec4(low + Vec2(placement.center) * 2.0f, 0, 0));
    material->setFloat("_Radius", placement.radius * 2);
    orb.setSharedMaterial(material);
    const Pixels pixels = draw();

    const Vec3 position = orb.transform().position();
    const float orbRadius = placement.radius * 2;  // the circle's square is 2 units wide
    const Color32 core = pixels.atEngine(view.worldToScreen(position + Vec3(placement.coreOffset, 0)));
    EXPECT_TRUE(near(core, {255, 0, 0, 255}, 12)) << describe(core);
    // A tenth of the radius beyond the orb's rim, straight up from the core. For "Centred" that is
    // 1.1 units up, outside the circle's own square, so the glow must not be cut off at the
    // sprite's bounds.
    const Color32 glow = pixels.atEngine(
        view.worldToScreen(position + Vec3(placement.coreOffset + Vec2(0, orbRadius * 1.1f), 0)));
    EXPECT_GT(glow.g, 40) << describe(glow);
    EXPECT_LT(glow.r, 40) << describe(glow);
    // For "Right" this point lies within the sprite's circle but two radii from the core. Black
    // there shows that the material replaces the plain green disc.
    const Color32 empty = pixels.atEngine(view.worldToScreen(position + Vec3(placement.emptyOffset, 0)));
    EXPECT_TRUE(near(empty, {0, 0, 0, 255})) << describe(empty);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, OrbDrawing,
    ::testing::Values(OrbPlacement{"Centred", {0.5f, 0.5f, 0, 0}, 0.5f, {0, 0}, {0, 1.7f}},
                      OrbPlacement{"Right", {0.75f, 0.5f, 0, 0}, 0.25f, {0.5f, 0}, {-0.5f, 0}}),
    [](const auto& instance) { return std::string(instance.param.name); });

struct Alignment {
    const char* name;
    TextAlign align;
    // 0 is the rectangle's left edge and 1 its right.
    float lowShare, highShare;  // where the text's middle may fall across its rectangle
};

class LabelDrawing : public WindowTest, public ::testing::WithParamInterface<Alignment> {};

// Scans the whole window for the label's ink: none may fall outside the rectangle, and the average
// column of the ink inside shows which way the text was aligned.
TEST_P(LabelDrawing, TextAppearsOnlyInsideItsRectangleAlignedAsAsked) {
    SceneObject& title = element("Title", {240, 40}, {0, 40});
    game_.add<TextLabel>(title, [&](TextLabel& label) {
        label.text = "Orbivore";
        label.color = {255, 255, 0, 255};
        label.fontSize = 20;
        label.align = GetParam().align;
    });
    const Pixels pixels = draw();
    // Asserted before any pixel is counted, so that a logged problem is reported in its own words.
    // The message is built only on failure, when there is a first line to read.
    ASSERT_TRUE(game_.log().lines.empty()) << game_.log().lines.front().second;

    const ScreenRect rect = title.component<RectTransform>()->screenRect();
    int inside = 0, outside = 0;
    double columnSum = 0;
    for (int row = 0; row < pixels.height(); ++row) {
        for (int column = 0; column < pixels.width(); ++column) {
            const Color32 c = pixels.at(column, row);
            // The text is yellow, so ink needs both red and green; the faint pixels at the
            // letters' edges are left out.
            if (c.r < 100 || c.g < 100) continue;
            const Vec2 enginePixel(column + 0.5f, pixels.height() - row - 0.5f);
            if (rect.contains(enginePixel)) {
                ++inside;
                columnSum += enginePixel.x;
            } else {
                ++outside;
            }
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    // The rectangle runs from x 40 to 280, so a mean column of 160 gives (160 - 40) / 240 = 0.5.
    // The max keeps the division defined when no ink was found, since the check above does not
    // stop the test.
    const double share = (columnSum / std::max(inside, 1) - rect.min.x) / (rect.max.x - rect.min.x);
    EXPECT_GT(share, GetParam().lowShare);
    EXPECT_LT(share, GetParam().highShare);
}

INSTANTIATE_TEST_SUITE_P(Alignments, LabelDrawing,
                         ::testing::Values(Alignment{"Left", TextAlign::Left, 0.0f, 0.33f},
                                           Alignment{"Center", TextAlign::Center, 0.45f, 0.55f},
                                           Alignment{"Right", TextAlign::Right, 0.67f, 1.0f}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Apart from the plain colour, each look is compared with the normal one and not with fixed
// values, so the tints can be tuned without touching this test.
TEST_F(Drawing, ButtonsLightUpUnderThePointerDarkenWhenHeldAndFadeWhenDisabled) {
    const Color plain{0.2f, 0.4f, 0.8f, 1};
    SceneObject& play = element("Play", {100, 40});
    game_.add<Image>(play, [&](Image& image) { image.color = plain; });
    Button& button = game_.add<Button>(play);
    const Vec2 middle(kWindowWidth / 2.0f, kWindowHeight / 2.0f);
    const Vec2 away(10, 10);
    // Sets the button's state, runs one frame so that it meets the input, and samples its middle.
    // A call that is not `held` sends a release, which also ends the press of an earlier call.
    auto colourWith = [&](Vec2 pointer, bool held, bool interactable) {
        button.interactable = interactable;
        engine::InputFrame input;
        input.pointer = pointer;
        (held ? input.keysPressed : input.keysReleased).push_back(keys::Mouse0);
        frame(input);
        return draw().atEngine(middle);
    };

    const Color32 normal = colourWith(away, false, true);
    EXPECT_TRUE(near(normal, toColor32(plain))) << describe(normal);
    const Color32 hovered = colourWith(middle, false, true);
    EXPECT_GT(hovered.r, normal.r);
    const Color32 held = colourWith(middle, true, true);
    EXPECT_LT(held.b, normal.b);
    // The pointer is away and the mouse button released, so the darker colour can come from
    // neither the pointer nor the hold.
    const Color32 disabled = colourWith(away, false, false);
    EXPECT_LT(disabled.b, normal.b);
}

TEST_F(Drawing, TheKeyboardFocusShowsAsARingAroundItsElementAndTheHoverLook) {
    const Color plain{0.2f, 0.4f, 0.8f, 1};
    SceneObject& play = element("Play", {100, 40});
    game_.add<Image>(play, [&](Image& image) { image.color = plain; });
    game_.add<Button>(play);
    game_.add<FocusPanel>(*canvas_);
    const Vec2 middle(kWindowWidth / 2.0f, kWindowHeight / 2.0f);
    // The element is 100 wide, so its edge is 50 from the middle. The ring covers 3 to 6 pixels
    // beyond that edge, and 4.5 is the centre of the stroke.
    const Vec2 onTheRing = middle + Vec2(50 + 4.5f, 0);  // 3 pixels out from the edge, 3 wide
    const Vec2 insideTheGap = middle + Vec2(50 + 1.5f, 0);
    // Nothing has the focus yet: this picture is the one that the ring and the hover look are
    // compared with.
    frame();
    Pixels before = draw();
    EXPECT_TRUE(near(before.atEngine(onTheRing), {0, 0, 0, 255})) << describe(before.atEngine(onTheRing));

    engine::InputFrame down;
    // The frame sets no pointer position, so the lighter look that follows comes from the focus
    // and not from a hovering mouse.
    down.keysPressed = {keys::DownArrow};
    frame(down);
    Pixels focused = draw();
    const Color32 ring = focused.atEngine(onTheRing);
    EXPECT_TRUE(ring.r > 200 && ring.g > 200 && ring.b > 200) << describe(ring);
    EXPECT_TRUE(near(focused.atEngine(insideTheGap), {0, 0, 0, 255})) << "the ring stands off the element";
    EXPECT_GT(focused.atEngine(middle).r, before.atEngine(middle).r) << "lit as under the pointer";

    engine::InputFrame mouse;
    // A point far from the button, so hovering plays no part in what is drawn next.
    mouse.pointer = Vec2(5, 5);
    frame(mouse);
    EXPECT_TRUE(near(draw().atEngine(onTheRing), {0, 0, 0, 255})) << "the mouse puts the focus away";
}

TEST_F(Drawing, AKeySteeredPointerIsMarkedWhereItIsAndTheMouseTakesTheMarkerAway) {
    camera({0, 0, -10}, 3, kBackground);
    SceneObject& orb = game_.object("Orb");
    game_.add<PointerSteering>(game_.object("Steering"), [&](PointerSteering& s) {
        s.target = orb.ref();
        // One arrow key should put the pointer this many pixels from the target. The orb is at the
        // origin and so in the middle of the window, which makes the right arrow's aim 60 pixels
        // to the right of it.
        s.reach = 60;
    });
    const Vec2 middle(kWindowWidth / 2.0f, kWindowHeight / 2.0f);
    const Vec2 aim = middle + Vec2(60, 0);
    const Vec2 onTheRing = aim + Vec2(0, 9);  // the white ring runs from 7.5 to 10 pixels out
    engine::InputFrame mouse;
    mouse.pointer = middle;
    // Starts with the mouse in charge, as the marker is meant for a pointer steered by keys.
    frame(mouse);
    const Color32 background = toColor32(kBackground);
    EXPECT_TRUE(near(draw().atEngine(onTheRing), background)) << "the mouse has the pointer: no marker";

    engine::InputFrame right;
    right.keysPressed = {keys::RightArrow};
    // Neither this frame nor the empty one after it carries a mouse position, so the mouse does
    // not take the pointer back before the picture is drawn.
    frame(right);
    frame();
    const Pixels steered = draw();
    const Color32 ring = steered.atEngine(onTheRing);
    EXPECT_TRUE(ring.r > 200 && ring.g > 200 && ring.b > 200) << describe(ring);
    EXPECT_TRUE(near(steered.atEngine(aim), background)) << "a ring, open in its middle";
    EXPECT_TRUE(near(steered.atEngine(middle + Vec2(0, 9)), background)) << "only where the pointer is";

    mouse.pointer = Vec2(5, 5);
    frame(mouse);
    EXPECT_TRUE(near(draw().atEngine(onTheRing), background)) << "the mouse moved: no marker";
}

// Pictures written to a folder of their own, as content/pictures holds them.
class PictureDrawing : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip inside the base SetUp only returns from that function, so without this check the
        // code below would go on with no window.
        if (IsSkipped()) return;
        // A white disc on nothing, and a two-pixel picture: red on the left, blue on the right.
        std::ofstream(pictures_.path() / "disc.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
            << R"(<circle cx="50" cy="50" r="45" fill="#ffffff"/></svg>)";
        // The picture is a single row, so the two pixels are neighbours in memory and the row's
        // pitch does not matter. In this format 0xFFFF0000 is opaque red.
        desktop::SurfaceHandle stripes(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888));
        static_cast<std::uint32_t*>(stripes->pixels)[0] = 0xFFFF0000u;
        static_cast<std::uint32_t*>(stripes->pixels)[1] = 0xFF0000FFu;
        ASSERT_EQ(IMG_SavePNG(stripes.get(), (pictures_.path() / "stripes.png").c_str()), 0)
            << IMG_GetError();
        // This file must not make loadPictures fail. The first test below also expects an empty
        // log with the file in the folder, so the fault may be reported only once the picture is
        // drawn.
        std::ofstream(pictures_.path() / "broken.svg") << "not a picture";
        auto loaded = game_.engine().rendering().loadPictures(pictures_.path());
        ASSERT_TRUE(loaded) << loaded.error();
    }
    // `picture` is the file's name without its extension, as in "disc" for disc.svg. The offset is
    // from the middle of the window.
    Image& image(std::string name, Vec2 size, Vec2 offset, const char* picture, Color color) {
        return game_.add<Image>(element(std::move(name), size, offset), [&](Image& image) {
            image.picture = game_.engine().rendering().findPicture(picture);
            image.color = color;
        });
    }
    orbivore::testing::TemporaryFolder pictures_;
};

TEST_F(PictureDrawing, ImagesDrawTheirPictureTintedByTheirColour) {
    camera({0, 0, -10}, 3, kBackground);
    // A white picture takes on the tint exactly, which gives pure green; the white tint on the
    // stripes leaves their own colours as they are.
    image("Disc", {100, 100}, {-80, 0}, "disc", kGreen);
    image("Stripes", {100, 50}, {80, 0}, "stripes", {1, 1, 1, 1});
    const Pixels pixels = draw();
    ASSERT_TRUE(game_.log().lines.empty()) << game_.log().lines.front().second;

    const Vec2 disc(80, 120);  // the window is 320 x 240
    EXPECT_TRUE(near(pixels.atEngine(disc), toColor32(kGreen))) << describe(pixels.atEngine(disc));
    // About 65 pixels from the centre, past the disc's radius of 45 but within the rectangle,
    // which reaches 50 each way. Transparent parts of a picture must let the background through.
    const Color32 corner = pixels.atEngine(disc + Vec2(-46, 46));
    EXPECT_TRUE(near(corner, toColor32(kBackground)))
        << "outside the disc, inside its rectangle: " << describe(corner);
    // The stripes run from x 190 to 290 and meet at 240. The samples are at the middle of each
    // half, well clear of any blending where two pixels are stretched to 100.
    const Color32 left = pixels.atEngine({215, 120});
    const Color32 right = pixels.atEngine({265, 120});
    EXPECT_GT(left.r, 200) << describe(left);
    EXPECT_LT(left.b, 60) << describe(left);
    EXPECT_GT(right.b, 200) << describe(right);
    EXPECT_LT(right.r, 60) << describe(right);
}

TEST_F(PictureDrawing, AnUnreadablePictureDrawsAPlainRectangleAndSaysSoOnce) {
    camera({0, 0, -10}, 3, kBackground);
    image("Broken", {100, 100}, {0, 0}, "broken", kRed);
    // A first drawing whose picture is not looked at: the second must not add another warning.
    draw();
    const Pixels pixels = draw();
    // Five pixels in from the lower left corner of the rectangle, which starts at (110, 70), so
    // the fill must reach the corners.
    const Vec2 corner(115, 75);
    EXPECT_TRUE(near(pixels.atEngine(corner), toColor32(kRed))) << describe(pixels.atEngine(corner));
    ASSERT_EQ(game_.log().count(LogLevel::Warning), 1);
    EXPECT_TRUE(game_.log().contains("\"broken\"")) << game_.log().lines.front().second;
}

TEST_F(Drawing, SlidersDrawTheirTrackFilledPartAndHandleAndFollowTheDraggingPointer) {
    // 200 x 40 in the middle of the 320 x 240 window: the handle (40 across) runs from x 80
    // to 240, along a bar 12 high.
    Slider& slider = game_.add<Slider>(element("Volume", {200, 40}), [](Slider& s) {
        s.minValue = 0;
        s.maxValue = 10;
        // A quarter of the range, which puts the handle's centre at x 120.
        s.setValue(2.5f);
    });
    // Turns a share of the range into the handle's centre, which travels 200 - 40 = 160 pixels:
    // 0.25 is x 120 and 0.8 is x 208.
    auto along = [](float share) { return Vec2(80 + share * 160, 120); };
    Pixels pixels = draw();
    // x 88, to the left of the handle, which covers 100 to 140; the track's sample at x 176 is to
    // the right of it.
    const Color32 filled = pixels.atEngine(along(0.05f));
    const Color32 track = pixels.atEngine(along(0.6f));
    const Color32 handle = pixels.atEngine(along(0.25f));
    // Twelve pixels up from the middle of a bar that reaches only six, so this is clear of the
    // track.
    const Color32 aboveTrack = pixels.atEngine(along(0.6f) + Vec2(0, 12));
    EXPECT_GT(filled.b, filled.r + 80) << "the filled part is blue: " << describe(filled);
    EXPECT_LT(track.r + track.g + track.b, filled.r + filled.g + filled.b) << describe(track);
    EXPECT_FALSE(near(track, {0, 0, 0, 255})) << describe(track);
    EXPECT_GT(std::min({handle.r, handle.g, handle.b}), 200) << describe(handle);
    EXPECT_TRUE(near(aboveTrack, {0, 0, 0, 255})) << describe(aboveTrack);

    engine::InputFrame press;
    // The press lands on the handle's centre, so the change of value below comes from the drag.
    press.pointer = along(0.25f);
    press.keysPressed = {keys::Mouse0};
    frame(press);
    engine::InputFrame move;
    // No release is sent, so the button still counts as held and the slider follows: a share of
    // 0.8 on a range of 0 to 10 is 8.
    move.pointer = along(0.8f);
    frame(move);
    EXPECT_FLOAT_EQ(slider.value(), 8);
    pixels = draw();
    EXPECT_GT(std::min({pixels.atEngine(along(0.8f)).r, pixels.atEngine(along(0.8f)).g}), 150)
        << "the handle is under the pointer";
    // This point was bare track before; the handle now covers x 188 to 228, which leaves x 176 in
    // the filled part.
    const Color32 nowFilled = pixels.atEngine(along(0.6f));
    EXPECT_GT(nowFilled.b, nowFilled.r + 80) << describe(nowFilled);
}

TEST_F(Drawing, InterfaceElementsAreDrawnWhereTheirObjectsHaveMoved) {
    SceneObject& badge = element("Badge", {40, 40});
    game_.add<Image>(badge, [](Image& image) { image.color = kRed; });
    const Vec2 middle(kWindowWidth / 2.0f, kWindowHeight / 2.0f);
    // The object is moved after its layout was set up, 60 to the right and 30 down. The badge
    // reaches only 20 from its centre, so the middle of the window must be left empty.
    badge.transform().translate({60, -30, 0});
    const Pixels pixels = draw();
    EXPECT_TRUE(near(pixels.atEngine(middle + Vec2(60, -30)), toColor32(kRed)));
    EXPECT_TRUE(near(pixels.atEngine(middle), {0, 0, 0, 255}));
}

// The rows of lit pixels a label's text spans, top to bottom.
int inkHeight(const Pixels& pixels) {
    // Start values that any lit pixel replaces. With no ink at all the result is negative, which
    // the caller's minimum height then rejects.
    int top = pixels.height(), bottom = -1;
    for (int row = 0; row < pixels.height(); ++row)
        for (int column = 0; column < pixels.width(); ++column)
            if (pixels.at(column, row).r > 100) {
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
    // Both end rows count: ink from row 110 to 122 is 13 high.
    return bottom - top + 1;
}

// A canvas laid out for a screen twice the window's size draws its text at half its size.
TEST_F(Drawing, AScaledCanvasDrawsItsLabelsAtTheScaledFontSize) {
    SceneObject& title = element("Title", {300, 100});
    TextLabel& label = game_.add<TextLabel>(title, [](TextLabel& l) {
        l.text = "ORBIVORE";
        l.color = {255, 255, 255, 255};
        l.fontSize = 18;
    });
    const int plain = inkHeight(draw());
    ASSERT_GT(plain, 8);
    label.fontSize = 36;
    // A reference size of 640 by 480 in a 320 by 240 window halves everything: the font goes from
    // 36 back to 18, and the 300 wide rectangle to 150.
    canvas_->component<Canvas>()->referenceSize = {2.0f * kWindowWidth, 2.0f * kWindowHeight};
    const Pixels scaled = draw();
    // One row of leeway, as the two drawings may round the letters' edges differently.
    EXPECT_NEAR(inkHeight(scaled), plain, 1);
    const ScreenRect rect = title.component<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(rect.max.x - rect.min.x, 150) << "and its rectangles at half their size";
}

TEST_F(Drawing, LightsAddTheirColourFadingToNothingAtTheirRange) {
    Camera& view = camera({0, 0, -10}, 3, {0, 0, 0, 1});
    SceneObject& lamp = game_.object("Lamp");
    lamp.transform().setPosition({1, 0, 0});
    game_.add<Light>(lamp, [](Light& light) {
        light.color = {1, 0.5f, 0, 1};
        light.intensity = 1;
        light.range = 1.5f;
    });
    const Pixels pixels = draw();

    const Color32 center = pixels.atEngine(view.worldToScreen({1, 0, 0}));
    // Colour and intensity are both 1 in red, so at the light's centre only the renderer's own
    // strength scales the 255. Green, at half the colour, must come out lower, and blue must add
    // nothing.
    EXPECT_NEAR(center.r, 255 * desktop::Renderer2D::kLightStrength, 20) << describe(center);
    EXPECT_LT(center.g, center.r);
    EXPECT_EQ(center.b, 0);
    // 1.6 units from the lamp, just past its range of 1.5.
    EXPECT_TRUE(near(pixels.atEngine(view.worldToScreen({1, 1.6f, 0})), {0, 0, 0, 255}));
}

TEST_F(Drawing, ScreenshotsSaveTheFrameAsNumberedPngs) {
    camera({0, 0, -10}, 3, kBackground);
    // The numbering depends on what the folder already holds, so the test uses one of its own. It
    // does not create the folder, which is left to the calls below.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orbivore-shots-" + std::to_string(SDL_GetTicks64()));
    // Draws straight through the renderer, as the picture wanted here is the one saveScreenshot
    // takes from the window.
    renderer_->draw(game_.engine());
    const std::filesystem::path first = desktop::nextScreenshotFile(folder);
    auto saved = desktop::saveScreenshot(window().renderer(), first);
    ASSERT_TRUE(saved) << saved.error();
    // The first file now exists, so the next free number is 2.
    EXPECT_EQ(desktop::nextScreenshotFile(folder).filename(), "screenshot-0002.png");

    desktop::SurfaceHandle image(IMG_Load(first.c_str()));
    ASSERT_TRUE(image) << IMG_GetError();
    EXPECT_EQ(image->w, kWindowWidth);
    EXPECT_EQ(image->h, kWindowHeight);
    // A loaded PNG may have another pixel layout; the conversion makes the shifts below pick out
    // red, green and blue.
    desktop::SurfaceHandle rgb(SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // The top left pixel, which shows the background because the scene holds only a camera.
    const auto pixel = static_cast<const std::uint32_t*>(rgb->pixels)[0];
    EXPECT_TRUE(near({static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                      static_cast<std::uint8_t>(pixel), 255},
                     toColor32(kBackground)));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orbivore::testing
