#pragma once
// The advertising platform without a network: house ads, the game's own cards (another
// mode, a skin of the shop), that behave as a network's ads do.
//
// Design note.
// - Requests are answered loadDelay seconds of the game clock's unscaled time after they
//   are made, so the pause banner loads while play is frozen. An answer is a failure (at the
//   failure rate), an ad (at the fill rate) or no fill; the provider's own generator, seeded
//   from the game's seed, decides, so a run replays exactly.
// - A banner is on screen from its answer until it is destroyed or its last holder lets it
//   go, turning to the next card every 30 s. An interstitial or the rewarded video covers
//   the whole screen; one at a time. The interstitial can be closed after 3 s; the video
//   plays 5 s and pays its reward only if it is not closed before its end.
// - The reward is reported on a worker thread of the provider's own, as a network's callback
//   is, and handed to the main thread through `post`. The frame that sees the video end
//   waits for the worker to hand it over, so the reward is raised in that same frame, on
//   the main thread, and a run stays the same from one replay to the next.
// - What is on screen is laid out here (engine/online/house_ad_cards.h); the front end draws
//   it, and the pointer and the named clicks on it come here, not to the game behind.
// - Nobody at the screen (a headless run, the autoplayer): the viewer setting plays the
//   viewer, watching the video to its end or closing it early.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/online/ad_provider.h"
#include "engine/online/house_ads_settings.h"
#include "engine/online/worker_thread.h"
#include "platform/log.h"

namespace orbivore::engine {

class HouseAds final : public AdProvider {
public:
    using Post = std::function<void(std::function<void()>)>;
    // `post` hands work to the main thread (Engine::post); it must be safe to call from any
    // thread.
    HouseAds(HouseAdsSettings settings, std::map<std::string, std::string> identifiers, Log& log, Post post,
             std::uint64_t seed);
    ~HouseAds() override;

    // The platform the game sees.
    void initialize(std::string_view applicationId) override;
    std::shared_ptr<Banner> createBanner(std::string_view unitId, BannerSize size,
                                         BannerPosition position) override;
    std::shared_ptr<Interstitial> createInterstitial(std::string_view unitId) override;
    RewardedVideo& rewardedVideo() override;
    std::string identifier(std::string_view name) const override;

    // What the engine and the front end need.
    void advance(const AdFrame& frame) override;
    std::span<const AdOverlay> overlays() override;
    bool covers(Vec2 pixel) const override;
    bool coversScreen() const override;
    bool click(std::string_view buttonName) override;

    // Hands a reward to the main thread, where the rewarded video's notification raises it
    // at the start of the next frame. The network's callback: safe from any thread.
    void deliverReward(Reward reward);

    const HouseAdsSettings& settings() const { return settings_; }
    // Every call the game made, one line each ("initialize app-id", "banner.load unit", ...).
    const std::vector<std::string>& calls() const { return calls_; }
    int bannersOnScreen() const;

private:
    class HouseBanner;
    class HouseInterstitial;
    class HouseRewardedVideo;

    // A request and its answer.
    enum class LoadState { Idle, Loading, Loaded, NoFill, Failed };
    struct Load {
        LoadState state = LoadState::Idle;
        double answerAt = 0;
    };
    // The interstitial or the video covering the screen.
    struct FullScreen {
        AdOverlayKind kind = AdOverlayKind::Interstitial;
        std::size_t card = 0;
        double shownAt = 0;
        VideoShow show;     // the video's showing
        bool paid = false;  // the video reached its end and its reward was sent
    };

    void request(Load& load);
    void answer(Load& load, std::string_view what);
    void answerDueRequests();
    void playVideo();
    void actAsViewer();
    void takePointer(const Input& input);
    void close();
    void layOut();
    AdButton* buttonNamed(std::string_view name);
    double secondsUp() const { return fullScreen_ ? now_ - fullScreen_->shownAt : 0; }

    HouseAdsSettings settings_;
    std::map<std::string, std::string, std::less<>> identifiers_;
    Log& log_;
    Post post_;
    std::mt19937_64 random_;
    double now_ = 0;
    Vec2 screen_{1280, 720};
    std::vector<std::string> calls_;
    std::vector<std::weak_ptr<HouseBanner>> banners_;
    std::vector<std::weak_ptr<HouseInterstitial>> interstitials_;
    std::size_t nextBannerCard_ = 0;
    std::size_t nextInterstitialCard_ = 0;
    std::optional<FullScreen> fullScreen_;
    std::string pressed_;  // the button the left button went down on
    std::string hovered_;
    std::vector<AdOverlay> overlays_;
    std::unique_ptr<HouseRewardedVideo> video_;
    WorkerThread worker_;  // last: joined before anything it might touch goes
};

}  // namespace orbivore::engine
