#pragma once
// The advertising platform without a network: every request "loads" by the next frame,
// nothing is displayed, and a shown rewarded video pays its reward on the main thread in
// the next frame. It records every call, so tests and the summary can see what the game
// asked for.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/time.h"

namespace orbivore::engine {

class OfflineAdvertising final : public Advertising {
public:
    using Post = std::function<void(std::function<void()>)>;
    OfflineAdvertising(const Clock& clock, Post postToMainThread,
                       std::map<std::string, std::string> identifiers);
    ~OfflineAdvertising() override;

    void initialize(std::string_view applicationId) override;
    std::shared_ptr<Banner> createBanner(std::string_view unitId, BannerSize size,
                                         BannerPosition position) override;
    std::shared_ptr<Interstitial> createInterstitial(std::string_view unitId) override;
    RewardedVideo& rewardedVideo() override;
    std::string identifier(std::string_view name) const override;

    // Every call made, one line each ("initialize app-id", "banner.load unit", ...).
    const std::vector<std::string>& calls() const { return calls_; }
    int liveBanners() const;

private:
    class OfflineBanner;
    class OfflineInterstitial;
    class OfflineRewardedVideo;

    const Clock& clock_;
    Post post_;
    std::map<std::string, std::string, std::less<>> identifiers_;
    std::vector<std::string> calls_;
    std::vector<std::weak_ptr<OfflineBanner>> banners_;
    std::unique_ptr<OfflineRewardedVideo> video_;
};

}  // namespace orbivore::engine
