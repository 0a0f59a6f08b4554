// The offline rewarded video's reward notification: it arrives on the main thread in the
// frame after the show, and only at components still there to hear it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/online/offline_ads.h"
#include "platform/ads.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

// Listens to the reward from its creation step for as long as it lives.
class RewardWatcher : public Component {
public:
    std::vector<std::string>* heard = nullptr;  // kept outside: the watcher may go

protected:
    void onCreate() override {
        reward_ = ads().rewardedVideo().rewardEarned().connect([this](const Reward& reward) {
            heard->push_back(object().name() + " " + reward.type + " " + std::to_string(int(reward.amount)));
        });
    }

private:
    Connection reward_;
};

class RewardedVideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sceneName : {"timer2", "relax"})
            t.library().add(sceneName, [this, sceneName](engine::World& w) {
                w.addComponent<RewardWatcher>(w.createObject(sceneName),
                                              [this](RewardWatcher& r) { r.heard = &heard; });
            });
        ASSERT_TRUE(t.engine().start("timer2"));
        video.load(AdRequest{}, "unit");
        t.frame();
        ASSERT_TRUE(video.isLoaded());
    }

    testing::TestEngine t;
    RewardedVideo& video = t.engine().ads().rewardedVideo();
    std::vector<std::string> heard;
};

TEST_F(RewardedVideoTest, TheRewardReachesEveryConnectedComponentInTheFrameAfterTheShow) {
    t.add<RewardWatcher>(t.object("second"), [this](RewardWatcher& r) { r.heard = &heard; });
    video.show();
    EXPECT_TRUE(heard.empty()) << "the reward is handed to the main thread first";
    t.frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"timer2 coins 100", "second coins 100"}));
    t.frame();
    EXPECT_EQ(heard.size(), 2u) << "one reward per show";
}

TEST_F(RewardedVideoTest, ARewardAfterASceneChangeReachesOnlyTheNewScene) {
    // The show happens inside the next frame, as a button's handler would make it, and the
    // scene changes at that frame's end: the reward arrives a frame later.
    t.engine().post([this] { video.show(); });
    ASSERT_TRUE(t.world().load("relax"));
    t.frame();
    EXPECT_TRUE(heard.empty());
    t.frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"relax coins 100"}));
    EXPECT_EQ(video.rewardEarned().listenerCount(), 1u);
}

}  // namespace
}  // namespace orbivore
