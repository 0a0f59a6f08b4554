/*
 * Simulates an advertising network using cards from the settings. Placements handed to the game
 * only note their requests in the provider; advance then answers loads by seeded draws, pays a
 * finished video, takes the pointer and plays the simulated viewer. At most one full-screen ad is
 * up, held in fullScreen_, and layOut rebuilds overlays_ from that and the banners after changes.
 * Placements use the provider's clock, settings and log through a plain reference, so it must
 * outlive them.
 */
#include "engine/online/house_ads.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/online/house_ad_cards.h"

namespace orbivore::engine {

namespace {

constexpr double kCloseEarlyAfter = 1;  // how long the early-closing viewer watches

// A uniform draw in [0, 1) from the provider's generator, the same on every standard library.
double draw(std::mt19937_64& random) {
    // The shift leaves 53 bits, as many as a double holds exactly, so the largest draw is just
    // below 1. Compared with <, a rate of 1 therefore always passes and a rate of 0 never does.
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

// The card at this turn of the list; a plain one when the content lists none.
HouseAdCard cardOf(const std::vector<HouseAdCard>& cards, std::size_t index) {
    // Counters that only grow can be passed in: with three cards, index 7 gives card 1. The empty
    // case must be caught first, as a remainder by zero is undefined.
    return cards.empty() ? HouseAdCard{} : cards[index % cards.size()];
}

}  // namespace

// --- The placements the game holds ---

class HouseAds::HouseBanner final : public Banner {
public:
    HouseBanner(HouseAds& owner, std::string unit, BannerSize size, BannerPosition position)
        : owner_(owner), unit_(std::move(unit)), size_(size), position_(position) {}

    void load(const AdRequest&) override {
        owner_.calls_.push_back("banner.load " + unit_);
        // After destroy the call is still recorded but asks for nothing. Loading a banner that is
        // showing sets it back to Loading, which takes it off the screen until the answer.
        if (!destroyed_) owner_.request(load_);
    }
    void destroy() override {
        owner_.calls_.push_back("banner.destroy " + unit_);
        destroyed_ = true;
    }

    bool onScreen() const { return !destroyed_ && load_.state == LoadState::Loaded; }
    Load& loadState() { return load_; }
    const std::string& unit() const { return unit_; }
    AdOverlay card(double now, Vec2 screen) const {
        // Whole turns since the banner appeared: 65 seconds at 30 a card make 2, so the card is
        // firstCard_ + 2. The max keeps a negative time from being cast to an unsigned number.
        const auto turns = static_cast<std::size_t>(std::max(0.0, now - shownAt_) / kBannerTurnSeconds);
        return bannerCard(cardOf(owner_.settings_.banners, firstCard_ + turns), size_, position_, screen);
    }
    void startShowing(double now, std::size_t card) {
        shownAt_ = now;
        firstCard_ = card;
    }

private:
    HouseAds& owner_;
    std::string unit_;
    BannerSize size_;
    BannerPosition position_;
    Load load_;
    bool destroyed_ = false;
    double shownAt_ = 0;
    std::size_t firstCard_ = 0;
};

class HouseAds::HouseInterstitial final : public Interstitial {
public:
    HouseInterstitial(HouseAds& owner, std::string unit) : owner_(owner), unit_(std::move(unit)) {}

    void load(const AdRequest&) override {
        owner_.calls_.push_back("interstitial.load " + unit_);
        owner_.request(load_);
    }
    bool isLoaded() const override { return load_.state == LoadState::Loaded; }
    void show() override {
        owner_.calls_.push_back("interstitial.show " + unit_);
        if (!isLoaded()) {
            owner_.log_.warning("Interstitial " + unit_ +
                                " was shown before it loaded, so nothing is shown; show it once isLoaded() "
                                "says it is ready.");
            return;
        }
        // Checked before the state changes, so a refused show does not use up the loaded ad.
        if (owner_.fullScreen_) {
            owner_.log_.warning("Interstitial " + unit_ +
                                " was shown while another ad covers the screen; "
                                "it stays loaded for a later show.");
            return;
        }
        load_.state = LoadState::Idle;  // a shown ad is used up
        // The card counter moves only here, so refused shows skip no card.
        owner_.fullScreen_ =
            FullScreen{AdOverlayKind::Interstitial, owner_.nextInterstitialCard_++, owner_.now_, {}, false};
        // Laid out at once, so that covers and click know the ad before the next advance.
        owner_.layOut();
    }

    Load& loadState() { return load_; }

private:
    HouseAds& owner_;
    std::string unit_;
    Load load_;
};

class HouseAds::HouseRewardedVideo final : public RewardedVideo {
public:
    explicit HouseRewardedVideo(HouseAds& owner) : owner_(owner) {}

    void load(const AdRequest&, std::string_view unitId) override {
        owner_.calls_.push_back("rewarded.load " + std::string(unitId));
        // A load while one is in flight or ready joins it: there is one shared video.
        if (load_.state == LoadState::Loading || load_.state == LoadState::Loaded) return;
        // Reached from the idle, failed and no-fill states, so a load that came to nothing can be
        // tried again.
        unit_ = std::string(unitId);
        owner_.request(load_);
    }
    bool isLoaded() const override { return load_.state == LoadState::Loaded; }
    VideoShow show() override {
        owner_.calls_.push_back("rewarded.show");
        if (!isLoaded()) {
            owner_.log_.warning(
                "The rewarded video was shown before it loaded, so nothing is shown; show "
                "it once isLoaded() says it is ready.");
            return {};
        }
        if (owner_.fullScreen_) {
            owner_.log_.warning(
                "The rewarded video was shown while another ad covers the screen; it stays "
                "loaded for a later show.");
            return {};
        }
        load_.state = LoadState::Idle;
        // Shows are numbered from 1, and refused ones take no number. The same value is kept in
        // fullScreen_ and copied into the reward, which lets the game match the two.
        const VideoShow show{++shows_};
        owner_.fullScreen_ = FullScreen{AdOverlayKind::RewardedVideo, 0, owner_.now_, show, false};
        owner_.layOut();
        return show;
    }
    bool onScreen() const override {
        return owner_.fullScreen_ && owner_.fullScreen_->kind == AdOverlayKind::RewardedVideo;
    }
    Listeners<const Reward&>& rewardEarned() override { return rewardEarned_; }

    void raise(const Reward& reward) { rewardEarned_.raise(reward); }
    Load& loadState() { return load_; }

private:
    HouseAds& owner_;
    std::string unit_;
    Load load_;
    std::uint64_t shows_ = 0;
    Notification<const Reward&> rewardEarned_;
};

// --- The provider ---

HouseAds::HouseAds(HouseAdsSettings settings, std::map<std::string, std::string> identifiers, Log& log,
                   Post post, std::uint64_t seed)
    : settings_(std::move(settings)),
      identifiers_(identifiers.begin(), identifiers.end()),
      log_(log),
      post_(std::move(post)),
      random_(seed),
      video_(std::make_unique<HouseRewardedVideo>(*this)) {}

HouseAds::~HouseAds() = default;

void HouseAds::initialize(std::string_view applicationId) {
    calls_.push_back("initialize " + std::string(applicationId));
}

std::shared_ptr<Banner> HouseAds::createBanner(std::string_view unitId, BannerSize size,
                                               BannerPosition position) {
    calls_.push_back("banner.create " + std::string(unitId));
    auto banner = std::make_shared<HouseBanner>(*this, std::string(unitId), size, position);
    // The list holds banners weakly: the game owns them, and one it lets go simply expires. Dead
    // entries are cleared out here whenever another is created.
    std::erase_if(banners_, [](const auto& weak) { return weak.expired(); });
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<Interstitial> HouseAds::createInterstitial(std::string_view unitId) {
    calls_.push_back("interstitial.create " + std::string(unitId));
    auto interstitial = std::make_shared<HouseInterstitial>(*this, std::string(unitId));
    std::erase_if(interstitials_, [](const auto& weak) { return weak.expired(); });
    interstitials_.push_back(interstitial);
    return interstitial;
}

RewardedVideo& HouseAds::rewardedVideo() {
    return *video_;
}

std::string HouseAds::identifier(std::string_view name) const {
    auto it = identifiers_.find(name);
    return it == identifiers_.end() ? std::string() : it->second;
}

int HouseAds::bannersOnScreen() const {
    return static_cast<int>(std::count_if(banners_.begin(), banners_.end(), [](const auto& weak) {
        auto banner = weak.lock();
        return banner && banner->onScreen();
    }));
}

// Only marks the load and sets its due time, replacing whatever state it had. Even with a delay of
// 0 the answer waits for answerDueRequests, so the game never finds an ad ready straight after
// load.
void HouseAds::request(Load& load) {
    load.state = LoadState::Loading;
    load.answerAt = now_ + settings_.loadDelay;
}

void HouseAds::answer(Load& load, std::string_view what) {
    // Both draws are made whatever the rates, so changing one rate leaves the other's
    // answers as they were.
    const bool failed = draw(random_) < settings_.failureRate;
    const bool filled = draw(random_) < settings_.fillRate;
    // Failure is looked at first, so the fill rate applies only to what is left: with a failure
    // rate of 0.1 and a fill rate of 0.5, 0.9 * 0.5 = 45% of loads succeed.
    if (failed) {
        load.state = LoadState::Failed;
        log_.info(std::string(what) + " failed to load (a simulated network error).");
    } else if (!filled) {
        load.state = LoadState::NoFill;
        log_.info(std::string(what) + ": no fill, no ad to show.");
    } else {
        load.state = LoadState::Loaded;
    }
}

// Loads due in the same frame draw in a fixed order: banners, interstitials, then the video.
// Changing that order changes which answers a given seed produces.
void HouseAds::answerDueRequests() {
    auto due = [this](const Load& load) { return load.state == LoadState::Loading && now_ >= load.answerAt; };
    for (const auto& weak : banners_) {
        auto banner = weak.lock();
        if (!banner || !due(banner->loadState())) continue;
        answer(banner->loadState(), "Banner " + banner->unit());
        // A banner destroyed while loading still gets its draws, but it is not on screen, so it
        // takes no card from the rotation.
        if (banner->onScreen()) banner->startShowing(now_, nextBannerCard_++);
    }
    for (const auto& weak : interstitials_) {
        auto interstitial = weak.lock();
        if (interstitial && due(interstitial->loadState()))
            answer(interstitial->loadState(), "An interstitial");
    }
    if (due(video_->loadState())) answer(video_->loadState(), "The rewarded video");
}

void HouseAds::playVideo() {
    if (!fullScreen_ || fullScreen_->kind != AdOverlayKind::RewardedVideo || fullScreen_->paid) return;
    if (secondsUp() < kVideoSeconds) return;
    // Marks the show as paid so that later frames do not pay again while the card stays up; close
    // and the simulated viewer read it too.
    fullScreen_->paid = true;
    Reward reward = settings_.reward;
    reward.show = fullScreen_->show;
    worker_.run([this, reward] { deliverReward(reward); });
    // The reward is raised in this frame, as the posted work runs next.
    worker_.waitUntilIdle();
}

void HouseAds::deliverReward(Reward reward) {
    // Only queues the raise. The viewer may close the video before the queued function runs, so
    // the reward carries its show number with it instead of reading fullScreen_ then.
    post_([this, reward = std::move(reward)] { video_->raise(reward); });
}

// Both kinds of viewer close an interstitial as soon as its button would open. For a video,
// WatchToEnd waits for the payment rather than a time, so it cannot leave before the reward; the
// other kind leaves after one second.
void HouseAds::actAsViewer() {
    if (!fullScreen_ || settings_.viewer == AdViewer::Nobody) return;
    const double up = secondsUp();
    if (fullScreen_->kind == AdOverlayKind::Interstitial) {
        if (up >= kInterstitialCloseAfter) close();
    } else if (settings_.viewer == AdViewer::WatchToEnd ? fullScreen_->paid : up >= kCloseEarlyAfter) {
        close();
    }
}

void HouseAds::close() {
    if (!fullScreen_) return;
    if (fullScreen_->kind == AdOverlayKind::RewardedVideo && !fullScreen_->paid)
        log_.info("The rewarded video was closed before its end: no reward.");
    fullScreen_.reset();
    // Forgets a press begun on the closed card, so that its release cannot click a button of the
    // same name on a later one.
    pressed_.clear();
    layOut();
}

void HouseAds::takePointer(const Input& input) {
    const Vec2 pointer = input.pointerPosition();
    // Hover and press are remembered by name, because layOut rebuilds the buttons and a pointer to
    // one would not survive. Overlays run back to front, so the last match is the one on top.
    hovered_.clear();
    for (const AdOverlay& overlay : overlays_)
        for (const AdButton& button : overlay.buttons)
            if (button.usable && button.rect.contains(pointer)) hovered_ = button.name;
    // A press away from the buttons stores an empty name, so sliding onto a button before letting
    // go clicks nothing.
    if (input.keyDown(keys::Mouse0)) pressed_ = hovered_;
    if (input.keyUp(keys::Mouse0)) {
        // A click needs press and release on the same button, and both may fall in one frame since
        // the press is handled first. The name is moved into a local because close clears pressed_
        // during the click.
        const std::string released = std::exchange(pressed_, std::string());
        if (!released.empty() && released == hovered_) click(released);
    }
}

bool HouseAds::click(std::string_view buttonName) {
    const AdButton* button = buttonNamed(buttonName);
    if (!button || !button->usable) return false;
    // close rebuilds overlays_, so button must not be used after this line.
    if (buttonName == kAdCloseButton) close();
    return true;
}

AdButton* HouseAds::buttonNamed(std::string_view name) {
    for (AdOverlay& overlay : overlays_)
        for (AdButton& button : overlay.buttons)
            if (button.name == name) return &button;
    return nullptr;
}

// The order matters. Payment comes before the pointer and the viewer, so a video closed in the
// frame it ends still earns its reward. The first layOut gives takePointer this frame's buttons,
// and the last one shows the hover, the press and any closing that followed.
void HouseAds::advance(const AdFrame& frame) {
    now_ = frame.realTime;
    screen_ = frame.screenSize;
    answerDueRequests();
    playVideo();
    layOut();
    if (frame.input) takePointer(*frame.input);
    actAsViewer();
    layOut();
}

void HouseAds::layOut() {
    overlays_.clear();
    for (const auto& weak : banners_)
        if (auto banner = weak.lock(); banner && banner->onScreen())
            overlays_.push_back(banner->card(now_, screen_));
    // Added after the banners, which puts the full-screen ad on top of them.
    if (fullScreen_) {
        if (fullScreen_->kind == AdOverlayKind::Interstitial)
            overlays_.push_back(
                interstitialCard(cardOf(settings_.interstitials, fullScreen_->card), screen_, secondsUp()));
        else
            overlays_.push_back(videoCard(settings_.video, screen_, secondsUp()));
    }
    for (AdOverlay& overlay : overlays_) {
        for (AdButton& button : overlay.buttons) {
            button.hovered = button.usable && button.name == hovered_;
            // Sliding off a held button shows it released, but pressed_ keeps the name, so sliding
            // back shows it pressed again.
            button.pressed = button.hovered && button.name == pressed_;
        }
    }
}

std::span<const AdOverlay> HouseAds::overlays() {
    layOut();  // a banner dropped by its holder since the last frame is gone at once
    // The span looks into overlays_ and is good only until the next layOut, which show, close,
    // advance and this method all call.
    return overlays_;
}

bool HouseAds::covers(Vec2 pixel) const {
    // Tests the last layout and does not rebuild it.
    return std::any_of(overlays_.begin(), overlays_.end(),
                       [&](const AdOverlay& overlay) { return overlay.rect.contains(pixel); });
}

bool HouseAds::coversScreen() const {
    return fullScreen_.has_value();
}

}  // namespace orbivore::engine
