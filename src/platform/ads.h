#pragma once
// The advertising platform: banners, interstitials and one shared rewarded video.
// Calls are fire-and-forget; the game observes progress only through the is-loaded
// questions and the reward notification, which always arrives on the main thread.

#include <memory>
#include <string>
#include <string_view>

#include "platform/notification.h"

namespace orbivore {

// A default ad request: no targeting, no options.
struct AdRequest {};

enum class BannerPosition { Top, Bottom };

struct BannerSize {
    int width = 320;
    int height = 50;
    static BannerSize standard() { return {}; }
};

class Banner {
public:
    virtual ~Banner() = default;
    virtual void load(const AdRequest& request) = 0;  // displayed by itself once loaded
    virtual void destroy() = 0;
};

class Interstitial {
public:
    virtual ~Interstitial() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

struct Reward {
    std::string type;
    double amount = 0;
};

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual void load(const AdRequest& request, std::string_view unitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    // The reward notification: raised on the main thread each time the player earns the
    // reward. Keep the connection for as long as the reward should reach you.
    virtual Listeners<const Reward&>& rewardEarned() = 0;
};

class Advertising {
public:
    virtual ~Advertising() = default;
    virtual void initialize(std::string_view applicationId) = 0;
    virtual std::shared_ptr<Banner> createBanner(std::string_view unitId, BannerSize size,
                                                 BannerPosition position) = 0;
    virtual std::shared_ptr<Interstitial> createInterstitial(std::string_view unitId) = 0;
    // The one rewarded-video object shared by the whole process.
    virtual RewardedVideo& rewardedVideo() = 0;
    // Configured identifiers by name ("applicationId", "bannerUnitId", ...).
    virtual std::string identifier(std::string_view name) const = 0;
};

}  // namespace orbivore
