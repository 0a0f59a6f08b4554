// Rewards reported on other threads reach the game on the main thread: each exactly once, in
// the order each thread reported them. The tsan preset runs these under ThreadSanitizer
// (ctest --preset tsan), which also proves the hand-off free of data races.

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/online/house_ad_cards.h"
#include "engine/online/house_ads.h"
#include "engine/online/worker_thread.h"
#include "support/house_ads.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

constexpr int kThreads = 8;
constexpr int kRewardsEach = 250;

struct Heard {
    std::uint64_t show;
    std::thread::id thread;
};

TEST(ThreadHandOff, EightThreadsReportingRewardsAtOnceAreEachAppliedOnceInOrderOnTheMainThread) {
    testing::TestEngine t(1, testing::withAds(testing::quickAds()));
    engine::HouseAds& ads = testing::houseAds(t.engine());
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<Heard> heard;  // written on the main thread only
    const Connection listening = ads.rewardedVideo().rewardEarned().connect([&](const Reward& reward) {
        heard.push_back({reward.show.number, std::this_thread::get_id()});
    });

    std::latch start(kThreads + 1);
    std::vector<std::thread> reporters;
    for (int thread = 0; thread < kThreads; ++thread) {
        reporters.emplace_back([&, thread] {
            start.arrive_and_wait();
            for (int i = 0; i < kRewardsEach; ++i) {
                const auto show = static_cast<std::uint64_t>(thread * kRewardsEach + i + 1);
                ads.deliverReward({"reward", 1, VideoShow{show}});
            }
        });
    }
    start.arrive_and_wait();
    // Frames run while the threads report, as the game runs while a network calls back.
    constexpr std::size_t kAll = kThreads * kRewardsEach;
    for (int frame = 0; frame < 100000 && heard.size() < kAll; ++frame)
        t.frame();
    for (std::thread& reporter : reporters)
        reporter.join();
    t.frame();
    t.frame();

    ASSERT_EQ(heard.size(), kAll) << "each reward once";
    std::set<std::uint64_t> distinct;
    std::vector<std::uint64_t> lastOf(kThreads, 0);
    for (const Heard& h : heard) {
        EXPECT_EQ(h.thread, mainThread);
        distinct.insert(h.show);
        const std::size_t thread = (h.show - 1) / kRewardsEach;
        EXPECT_GT(h.show, lastOf[thread]) << "a thread's rewards in the order it reported them";
        lastOf[thread] = h.show;
    }
    EXPECT_EQ(distinct.size(), kAll);
}

// What the provider hands over, and from which thread: the test's post goes on to the engine.
struct Handovers {
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    engine::Engine* engine = nullptr;
};

TEST(ThreadHandOff, AWatchedVideosRewardIsHandedOverFromTheProvidersOwnThreadAndRaisedOnTheMainThread) {
    auto handovers = std::make_shared<Handovers>();
    testing::RecordingLog providerLog;
    testing::RecordingLog* log = nullptr;
    engine::MemoryPreferenceStore* prefs = nullptr;
    testing::TestSetup setup = testing::testSetup(1, log, prefs);
    setup.backends.ads = std::make_unique<engine::HouseAds>(
        testing::quickAds(), std::map<std::string, std::string>{}, providerLog,
        [handovers](std::function<void()> work) {
            std::lock_guard lock(handovers->mutex);
            handovers->threads.push_back(std::this_thread::get_id());
            handovers->engine->post(std::move(work));
        },
        1);
    engine::Engine engine(setup.config, std::move(setup.backends));
    handovers->engine = &engine;

    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> raisedOn;
    RewardedVideo& video = engine.ads().rewardedVideo();
    const Connection listening =
        video.rewardEarned().connect([&](const Reward&) { raisedOn.push_back(std::this_thread::get_id()); });
    video.load(AdRequest{}, "unit");
    testing::runSeconds(engine, 0.6);
    video.show();
    testing::runSeconds(engine, engine::kVideoSeconds + 0.05);

    EXPECT_EQ(raisedOn, std::vector<std::thread::id>{mainThread});
    std::lock_guard lock(handovers->mutex);
    ASSERT_EQ(handovers->threads.size(), 1u);
    EXPECT_NE(handovers->threads[0], mainThread);
}

TEST(ThreadHandOff, AWorkerRunsItsJobsInTheOrderGivenOnOneThreadOfItsOwn) {
    engine::WorkerThread worker;
    std::vector<int> ran;  // touched by the worker only until waitUntilIdle returns
    std::set<std::thread::id> threads;
    for (int job = 0; job < 100; ++job)
        worker.run([&, job] {
            ran.push_back(job);
            threads.insert(std::this_thread::get_id());
        });
    worker.waitUntilIdle();
    ASSERT_EQ(ran.size(), 100u);
    for (int job = 0; job < 100; ++job)
        EXPECT_EQ(ran[static_cast<std::size_t>(job)], job);
    EXPECT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

}  // namespace
}  // namespace orbivore
