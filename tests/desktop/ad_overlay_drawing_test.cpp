// The ads the provider shows are drawn over the game and its interface, where the provider
// laid them out: the pixels under a card's parts are the parts' colours.

#include <gtest/gtest.h>

#include "desktop_test_support.h"
#include "engine/online/house_ad_cards.h"
#include "engine/online/house_ads.h"
#include "support/house_ads.h"

namespace orbivore::testing {
namespace {

constexpr Color kGame{0.1f, 0.8f, 0.1f, 1};
constexpr Color kAccent{0.9f, 0.2f, 0.6f, 1};

Color32 asColor32(const Color& c) {
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}

engine::ContentConfiguration accentedAds() {
    engine::HouseAdsSettings settings = quickAds();
    settings.banners = {{"Banner", "", kAccent}};
    settings.video = {"Video", "", kAccent};
    return withAds(settings);
}

class AdOverlayDrawing : public WindowTest {
protected:
    AdOverlayDrawing() : WindowTest(accentedAds()) {}

    // A green button over the whole window: the game behind the ads.
    void gameBehind() {
        SceneObject& behind = element("Behind", {kWindowWidth, kWindowHeight});
        game_.add<Image>(behind, [](Image& i) { i.color = kGame; });
    }
    void seconds(double s) { runSeconds(game_.engine(), s); }
};

TEST_F(AdOverlayDrawing, ABannerIsDrawnAtTheTopCentreOverTheInterface) {
    gameBehind();
    std::shared_ptr<Banner> banner =
        game_.engine().ads().createBanner("unit", BannerSize::standard(), BannerPosition::Top);
    banner->load(AdRequest{});
    seconds(0.6);
    const Pixels pixels = draw();
    ASSERT_EQ(game_.engine().drawView().adOverlays().size(), 1u);
    const engine::AdOverlay& card = game_.engine().drawView().adOverlays()[0];
    // The accent stripe at the banner's left edge, the banner's dark body beside it.
    EXPECT_TRUE(near(pixels.atEngine(card.rect.min + Vec2(2, 25)), asColor32(kAccent), 6))
        << describe(pixels.atEngine(card.rect.min + Vec2(2, 25)));
    EXPECT_FALSE(near(pixels.atEngine(card.rect.min + Vec2(160, 4)), asColor32(kGame), 20));
    EXPECT_TRUE(near(pixels.atEngine({4, 4}), asColor32(kGame), 6)) << "the game shows beside it";
}

TEST_F(AdOverlayDrawing, TheVideoCardCoversTheGameAndItsBandShowsTheCardsColour) {
    gameBehind();
    RewardedVideo& video = game_.engine().ads().rewardedVideo();
    video.load(AdRequest{}, "unit");
    seconds(0.6);
    video.show();
    frame();
    const Pixels pixels = draw();
    const engine::AdOverlay& card = game_.engine().drawView().adOverlays()[0];
    ASSERT_EQ(card.kind, engine::AdOverlayKind::RewardedVideo);
    const Color32 corner = pixels.atEngine({2, 2});
    EXPECT_LT(corner.g, 60) << "the backdrop darkens the game: " << describe(corner);
    // The band's colour just inside its left edge, below the AD chip.
    const ScreenRect& band = card.fills[2].rect;
    const Vec2 inBand(band.min.x + 6, band.min.y + 24);
    EXPECT_TRUE(near(pixels.atEngine(inBand), asColor32(kAccent), 6)) << describe(pixels.atEngine(inBand));
}

}  // namespace
}  // namespace orbivore::testing
