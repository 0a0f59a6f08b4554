/*
 * Builds each ad card as a list of rectangles, texts and buttons, computed from the arguments
 * alone with no state kept between calls. The two full-screen cards start from fullScreenFrame,
 * which adds the backdrop, card and band and hands back the band and body rectangles that the
 * remaining parts are placed against. Fills are drawn in the order they are pushed, so moving a
 * push changes what covers what. Motion and countdowns come from the seconds passed in, so the
 * same moment gives the same card.
 */
#include "engine/online/house_ad_cards.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace orbivore::engine {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kSoftWhite{0.86f, 0.9f, 1, 1};
constexpr Color kBackdrop{0.01f, 0.015f, 0.04f, 0.86f};
constexpr Color kCardBody{0.05f, 0.07f, 0.16f, 1};
constexpr Color kButton{0.02f, 0.03f, 0.09f, 0.72f};
constexpr Color kTrack{1, 1, 1, 0.16f};
constexpr float kHeading = 48;  // the sizes of the rounds' headings, buttons and body text
constexpr float kButtonText = 30;
constexpr float kBody = 24;
constexpr float kButtonHeight = 56;

// The origin is at the bottom left, so y grows upwards and bottom + height is the upper edge.
ScreenRect box(float left, float bottom, float width, float height) {
    return {{left, bottom}, {left + width, bottom + height}};
}

// Only the square around the circle; the corner radius given to the fill is what rounds it.
ScreenRect disc(Vec2 centre, float radius) {
    return {centre - Vec2(radius), centre + Vec2(radius)};
}

Color darker(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color faded(const Color& c, float alpha) {
    // Scales the alpha already there instead of replacing it: 0.5 faded by 0.5 ends at 0.25.
    return {c.r, c.g, c.b, c.a * alpha};
}

// The small "AD" chip every card carries, so an ad never passes for the game.
void addAdChip(AdOverlay& overlay, Vec2 topLeft, float height) {
    // The corner given is the upper one, hence the subtraction; a height of 28 makes a chip 47.6
    // wide.
    const ScreenRect chip = box(topLeft.x, topLeft.y - height, height * 1.7f, height);
    overlay.fills.push_back({chip, {1, 0.84f, 0.25f, 1}, height * 0.3f});
    overlay.texts.push_back({"AD", chip, height * 0.62f, {0.1f, 0.08f, 0.02f, 1}});
}

// What the full-screen cards share: the backdrop over the whole game, the card, its
// coloured upper band and the close button in the band's corner. Returns the band.
ScreenRect fullScreenFrame(AdOverlay& overlay, const HouseAdCard& card, Vec2 screen, ScreenRect& body) {
    // Takes the whole screen and not just the card, so the pointer over the backdrop belongs to
    // the ad too.
    overlay.rect = {{0, 0}, screen};
    overlay.fills.push_back({overlay.rect, kBackdrop});
    // About two thirds of the screen, within what reads well on a small window and a large one.
    const float width = std::min(screen.x - 48, std::clamp(screen.x * 0.62f, 560.0f, 960.0f));
    // The outer min outranks the lower limit of the clamp. A screen 720 high gives 475.2, but one
    // 400 high gives 352 rather than 440, which keeps a margin of 24 above and below.
    const float height = std::min(screen.y - 48, std::clamp(screen.y * 0.66f, 440.0f, 560.0f));
    const ScreenRect whole = box((screen.x - width) * 0.5f, (screen.y - height) * 0.5f, width, height);
    overlay.fills.push_back({whole, kCardBody, 18});
    const float bandHeight = std::round(height * 0.46f);
    const ScreenRect band = {{whole.min.x, whole.max.y - bandHeight}, whole.max};
    overlay.fills.push_back({band, card.color, 18});
    // Squares off the band's lower corners, where it meets the card's body.
    overlay.fills.push_back({{band.min, {band.max.x, band.min.y + 18}}, card.color});
    addAdChip(overlay, {band.min.x + 18, band.max.y - 18}, 28);
    // The second result: everything of the card below the band, where the callers put their texts.
    body = {whole.min, {whole.max.x, band.min.y}};
    return band;
}

AdButton closeButton(const ScreenRect& band, const std::string& label, bool usable) {
    AdButton close;
    // HouseAds::click compares against this same constant, so the name and the action stay tied
    // together.
    close.name = std::string(kAdCloseButton);
    close.label = label;
    // Hangs from the band's upper right corner with a margin of 18; the AD chip sits in the
    // opposite corner.
    close.rect = box(band.max.x - 18 - 190, band.max.y - 18 - kButtonHeight, 190, kButtonHeight);
    close.color = kButton;
    close.fontSize = kButtonText * 0.8f;
    close.usable = usable;
    return close;
}

}  // namespace

AdOverlay bannerCard(const HouseAdCard& card, BannerSize size, BannerPosition position, Vec2 screen) {
    AdOverlay overlay;
    overlay.kind = AdOverlayKind::Banner;
    const auto width = static_cast<float>(size.width);
    const auto height = static_cast<float>(size.height);
    // Rounded so that the strip starts on a whole pixel: a 320 wide banner on a 1281 wide screen
    // would start at 480.5 and starts at 481.
    const float left = std::round((screen.x - width) * 0.5f);
    const float bottom = position == BannerPosition::Top ? screen.y - height : 0;
    overlay.rect = box(left, bottom, width, height);
    overlay.fills.push_back({overlay.rect, darker(card.color, 0.55f)});
    overlay.fills.push_back({box(left, bottom, 5, height), card.color});
    // The logo is centred in a square as wide as the banner is high, just right of the 5 pixel
    // stripe.
    const Vec2 logo(left + 5 + height * 0.5f, bottom + height * 0.5f);
    overlay.fills.push_back({disc(logo, height * 0.32f), faded(card.color, 0.5f), height});
    overlay.fills.push_back({disc(logo, height * 0.2f), kSoftWhite, height});
    const float textLeft = logo.x + height * 0.5f;
    // Leaves 40 pixels at the right for the chip. A 320x50 banner has its text from left + 55, 225
    // wide.
    const float textWidth = left + width - 40 - textLeft;
    overlay.texts.push_back({card.title, box(textLeft, bottom + height * 0.48f, textWidth, height * 0.46f),
                             17, kWhite, TextAlign::Left});
    overlay.texts.push_back({card.text, box(textLeft, bottom + height * 0.06f, textWidth, height * 0.42f), 13,
                             kSoftWhite, TextAlign::Left});
    addAdChip(overlay, {left + width - 34, bottom + height - 6}, 16);
    return overlay;
}

AdOverlay interstitialCard(const HouseAdCard& card, Vec2 screen, double secondsShown) {
    AdOverlay overlay;
    overlay.kind = AdOverlayKind::Interstitial;
    ScreenRect body;
    const ScreenRect band = fullScreenFrame(overlay, card, screen, body);
    const float width = band.max.x - band.min.x;
    // Rings of the game's orbs across the band.
    const std::array<float, 3> rings{0.18f, 0.5f, 0.82f};
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const Vec2 centre(band.min.x + width * rings[i], band.min.y + (band.max.y - band.min.y) * 0.36f);
        // The radii alternate: 22, 32, 22.
        const float radius = 22 + 10 * static_cast<float>(i % 2);
        overlay.fills.push_back({disc(centre, radius), faded(kWhite, 0.2f), radius});
        overlay.fills.push_back({disc(centre, radius * 0.55f), faded(kWhite, 0.55f), radius});
    }
    overlay.texts.push_back(
        {card.title, box(body.min.x + 32, body.max.y - 90, width - 64, 70), kHeading, kWhite});
    // The top of this box comes out at body.max.y - 96, just under the title's box, which ends at
    // body.max.y - 90.
    overlay.texts.push_back({card.text,
                             box(body.min.x + 48, body.min.y + 24, width - 96, body.max.y - body.min.y - 120),
                             kBody, kSoftWhite});
    // Rounding up means the label never counts 0 while the button is still deaf: 0.5 seconds in it
    // says 3, at 2.9 it says 1, and at 3 the wait is 0 and the button opens.
    const int wait = static_cast<int>(std::ceil(kInterstitialCloseAfter - secondsShown));
    const bool usable = wait <= 0;
    overlay.buttons.push_back(
        closeButton(band, usable ? "CLOSE \u00d7" : "CLOSE IN " + std::to_string(wait), usable));
    return overlay;
}

AdOverlay videoCard(const HouseAdCard& card, Vec2 screen, double secondsPlayed) {
    AdOverlay overlay;
    overlay.kind = AdOverlayKind::RewardedVideo;
    ScreenRect body;
    const ScreenRect band = fullScreenFrame(overlay, card, screen, body);
    const float width = band.max.x - band.min.x;
    const float bandHeight = band.max.y - band.min.y;
    // Clamped because the card may stay up after the end; the orb then rests at the right and the
    // bar stays full.
    const auto played = static_cast<float>(std::clamp(secondsPlayed / kVideoSeconds, 0.0, 1.0));

    // The video: an orb crossing the band along a wave, eating the food in its way, below the
    // strip the chip and the close button take; its glow stays inside the band.
    const float stage = bandHeight - 18 - kButtonHeight;
    const float radius = stage * 0.2f;
    const float startX = band.min.x + 40 + radius;
    // Leaves 40 pixels plus the orb's radius at both ends, so the orb itself never touches the
    // band's sides.
    const float travel = width - 80 - 2 * radius;
    const float middle = band.min.y + stage * 0.5f;
    // Runs at 0.6 waves a second, three in the five seconds, and goes on bobbing after the orb has
    // arrived.
    const auto wave = static_cast<float>(std::sin(secondsPlayed * 2 * kPi * 0.6));
    const Vec2 orb(startX + travel * played, middle + wave * stage * 0.08f);
    constexpr int kFood = 7;
    for (int i = 0; i < kFood; ++i) {
        // Spreads the pieces evenly, each in the middle of its seventh of the way; halfway
        // through, pieces 0 to 2 are gone.
        const float x = startX + travel * (static_cast<float>(i) + 0.5f) / kFood;
        if (x < orb.x) continue;  // eaten
        const float y = middle + ((i % 2) ? 1.0f : -1.0f) * stage * 0.12f;
        overlay.fills.push_back({disc({x, y}, 7), {0.55f, 1, 0.45f, 0.95f}, 7});
    }
    // A glow of faint discs around the orb, breathing as it goes.
    const float pulse = 1 + 0.08f * static_cast<float>(std::sin(secondsPlayed * 2 * kPi * 1.5));
    // The discs overlap, so their faint alphas add up towards the orb.
    for (const float reach : {1.8f, 1.5f, 1.25f})
        overlay.fills.push_back({disc(orb, radius * reach * pulse), faded(kWhite, 0.11f), radius * 2});
    overlay.fills.push_back({disc(orb, radius), {0.62f, 0.98f, 1, 1}, radius});
    overlay.fills.push_back(
        {disc(orb + Vec2(-radius * 0.3f, radius * 0.3f), radius * 0.35f), faded(kWhite, 0.8f), radius});

    overlay.texts.push_back(
        {card.title, box(body.min.x + 32, body.max.y - 80, width - 64, 60), kHeading, kWhite});
    overlay.texts.push_back(
        {card.text, box(body.min.x + 48, body.max.y - 144, width - 96, 64), kBody, kSoftWhite});

    // The same limit on which HouseAds::playVideo pays, so the label and the reward change in the
    // same frame.
    const bool ended = secondsPlayed >= kVideoSeconds;
    // Rounds up, so the countdown starts at 5 and says 1 through the last second.
    const int left = std::max(1, static_cast<int>(std::ceil(kVideoSeconds - secondsPlayed)));
    const std::string countdown = ended ? "REWARD EARNED!" : "REWARD IN " + std::to_string(left);
    const ScreenRect track = box(body.min.x + 48, body.min.y + 30, width - 96, 14);
    overlay.texts.push_back({countdown, box(track.min.x, track.max.y + 6, track.max.x - track.min.x, 40),
                             kButtonText, ended ? Color{1, 0.84f, 0.25f, 1} : kWhite});
    overlay.fills.push_back({track, kTrack, 7});
    const ScreenRect filled = {track.min, {track.min.x + (track.max.x - track.min.x) * played, track.max.y}};
    // At the very start the bar would have no width, so it is left out.
    if (played > 0) overlay.fills.push_back({filled, card.color, 7});
    overlay.buttons.push_back(closeButton(band, ended ? "CLOSE \u00d7" : "SKIP \u00d7", true));
    return overlay;
}

}  // namespace orbivore::engine
