/*
 * Imitates an ad network by logging each call as a line in one shared list and working out
 * readiness from the clock's frame count. Loading stores the frame from which an ad counts as
 * ready, isLoaded compares that with the clock, and show clears it, so each showing needs its own
 * load. Banners, interstitials and the video hold a reference to the platform and write to its
 * list, so none of them may be used after it is gone.
 */
#include "engine/online/offline_ads.h"

#include <algorithm>

namespace orbivore::engine {

class OfflineAdvertising::OfflineBanner final : public Banner {
public:
    OfflineBanner(OfflineAdvertising& owner, std::string unit) : owner_(owner), unit_(std::move(unit)) {}
    void load(const AdRequest&) override { owner_.calls_.push_back("banner.load " + unit_); }
    // Sets a flag as well as logging, because the game may still hold the pointer: liveBanners
    // must stop counting the banner before it is freed.
    void destroy() override {
        destroyed = true;
        owner_.calls_.push_back("banner.destroy " + unit_);
    }
    bool destroyed = false;

private:
    OfflineAdvertising& owner_;
    std::string unit_;
};

class OfflineAdvertising::OfflineInterstitial final : public Interstitial {
public:
    OfflineInterstitial(OfflineAdvertising& owner, std::string unit)
        : owner_(owner), unit_(std::move(unit)) {}
    void load(const AdRequest&) override {
        owner_.calls_.push_back("interstitial.load " + unit_);
        // Zero means no ad is requested, and the added one keeps a real request above zero. A load
        // in frame 41 stores 42: not ready for the rest of 41, ready from 42 on. Loading again
        // while ready moves the mark forward, so the ad is unready until the next frame.
        loadedFromFrame_ = owner_.clock_.frameCount() + 1;
    }
    bool isLoaded() const override {
        return loadedFromFrame_ && owner_.clock_.frameCount() >= loadedFromFrame_;
    }
    void show() override {
        owner_.calls_.push_back("interstitial.show " + unit_);
        loadedFromFrame_ = 0;  // a shown ad is used up
    }

private:
    OfflineAdvertising& owner_;
    std::string unit_;
    std::uint64_t loadedFromFrame_ = 0;
};

class OfflineAdvertising::OfflineRewardedVideo final : public RewardedVideo {
public:
    explicit OfflineRewardedVideo(OfflineAdvertising& owner) : owner_(owner) {}
    void load(const AdRequest&, std::string_view unitId) override {
        owner_.calls_.push_back("rewarded.load " + std::string(unitId));
        loadedFromFrame_ = owner_.clock_.frameCount() + 1;
    }
    bool isLoaded() const override {
        return loadedFromFrame_ && owner_.clock_.frameCount() >= loadedFromFrame_;
    }
    void show() override {
        owner_.calls_.push_back("rewarded.show");
        // Checked before the mark is cleared: a show without a ready ad is logged but pays
        // nothing, and it leaves a pending load intact. A second show after a paid one stops here
        // too.
        if (!isLoaded()) return;
        loadedFromFrame_ = 0;
        // The reward arrives as from the platform's own thread: handed to the main thread.
        owner_.post_([this] { rewardEarned_.raise(Reward{"coins", 100}); });
    }
    Listeners<const Reward&>& rewardEarned() override { return rewardEarned_; }

private:
    OfflineAdvertising& owner_;
    std::uint64_t loadedFromFrame_ = 0;
    Notification<const Reward&> rewardEarned_;
};

// The identifiers are copied by range because the member map has a different comparator type, one
// that lets identifier() search by string_view without building a string.
OfflineAdvertising::OfflineAdvertising(const Clock& clock, Post postToMainThread,
                                       std::map<std::string, std::string> identifiers)
    : clock_(clock),
      post_(std::move(postToMainThread)),
      identifiers_(identifiers.begin(), identifiers.end()),
      video_(std::make_unique<OfflineRewardedVideo>(*this)) {}

// Defined here, where the video's class is complete, as the unique_ptr needs that to delete it.
OfflineAdvertising::~OfflineAdvertising() = default;

RewardedVideo& OfflineAdvertising::rewardedVideo() {
    return *video_;
}

void OfflineAdvertising::initialize(std::string_view applicationId) {
    calls_.push_back("initialize " + std::string(applicationId));
}

std::shared_ptr<Banner> OfflineAdvertising::createBanner(std::string_view unitId, BannerSize,
                                                         BannerPosition) {
    calls_.push_back("banner.create " + std::string(unitId));
    auto banner = std::make_shared<OfflineBanner>(*this, std::string(unitId));
    // Held weakly, so the list never keeps a banner alive; expired entries stay in it and
    // liveBanners skips them.
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<Interstitial> OfflineAdvertising::createInterstitial(std::string_view unitId) {
    calls_.push_back("interstitial.create " + std::string(unitId));
    return std::make_shared<OfflineInterstitial>(*this, std::string(unitId));
}

std::string OfflineAdvertising::identifier(std::string_view name) const {
    auto it = identifiers_.find(name);
    return it == identifiers_.end() ? std::string() : it->second;
}

int OfflineAdvertising::liveBanners() const {
    return static_cast<int>(std::count_if(banners_.begin(), banners_.end(), [](const auto& weak) {
        auto banner = weak.lock();
        return banner && !banner->destroyed;
    }));
}

}  // namespace orbivore::engine
