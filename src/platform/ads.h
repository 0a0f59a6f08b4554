#pragma once
// The advertising platform: banners, interstitials and one shared rewarded video.
// Calls are fire-and-forget; the game observes progress only through the is-loaded and
// on-screen questions and the reward notification, which always arrives on the main thread.
//
// A platform may report a reward on a thread of its own; it hands the reward to the main
// thread before raising the notification, so listeners never need a lock.

#include <cstdint>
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
    // Shows the loaded ad over the game. Shown before it loaded, it shows nothing (the
    // platform logs it).
    virtual void show() = 0;
};

// One showing of the rewarded video. Its reward names it, so the one who pressed show can
// tell its reward from one another show earned. An empty one names no showing.
struct VideoShow {
    std::uint64_t number = 0;
    explicit operator bool() const { return number != 0; }
    friend bool operator==(const VideoShow&, const VideoShow&) = default;
};

struct Reward {
    std::string type;
    double amount = 0;
    VideoShow show;  // the showing that earned it
};

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual void load(const AdRequest& request, std::string_view unitId) = 0;
    virtual bool isLoaded() const = 0;
    // Shows the loaded video and names this showing; shows nothing and returns an empty
    // showing when no video is loaded.
    virtual VideoShow show() = 0;
    // True from a show until the player closes the video.
    virtual bool onScreen() const = 0;
    // The reward notification: raised on the main thread each time the player earns the
    // reward, with the showing that earned it. Every listener hears every reward; keep the
    // connection for as long as the reward should reach you.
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
