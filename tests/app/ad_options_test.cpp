// --ads: the house ads' settings for one run, over the content's.

#include "app/ad_options.h"

#include <gtest/gtest.h>

#include <string>

#include "support/game_run.h"

namespace orbivore {
namespace {

using app::parseAdOptions;

TEST(AdOptions, EachSettingOverridesTheContentsAndTheAutoplayerWatchesUnlessToldOtherwise) {
    engine::HouseAdsSettings content;
    // Both values differ from the ones in the flag, so a setting that failed to override would
    // show.
    content.fillRate = 0.8;
    content.loadDelay = 2;
    const app::ParsedAdOptions parsed = parseAdOptions("fill=0.5,delay=3,failures=0.25");
    ASSERT_FALSE(parsed.problem) << *parsed.problem;
    // The last argument says whether the autoplayer plays. It decides the viewer only when the
    // options name none: false leaves Nobody here, true gives WatchToEnd, and viewer=close wins
    // over true.
    const engine::HouseAdsSettings settings = app::adSettings(content, parsed.options, false);
    EXPECT_EQ(settings.fillRate, 0.5);
    EXPECT_EQ(settings.loadDelay, 3);
    EXPECT_EQ(settings.failureRate, 0.25);
    EXPECT_EQ(settings.viewer, engine::AdViewer::Nobody);

    EXPECT_EQ(app::adSettings(content, parseAdOptions("no-fill").options, false).fillRate, 0);
    EXPECT_EQ(app::adSettings(content, {}, false).fillRate, 0.8) << "what is not given stays the content's";
    EXPECT_EQ(app::adSettings(content, {}, true).viewer, engine::AdViewer::WatchToEnd);
    EXPECT_EQ(app::adSettings(content, parseAdOptions("viewer=close").options, true).viewer,
              engine::AdViewer::CloseEarly);
}

struct BadSetting {
    const char* text;
    // Searched for inside the problem, which may say more around it.
    const char* message;
};

TEST(AdOptions, ABadSettingIsRefusedWithWhatItTakes) {
    // The rows cover a number out of range, text that is no number, a word not on the list and a
    // setting of unknown name, whose message lists the settings there are.
    const BadSetting cases[] = {
        {"fill=2", "--ads fill needs a share from 0 to 1 (got \"2\")"},
        {"failures=x", "--ads failures needs a share from 0 to 1 (got \"x\")"},
        {"delay=-1", "--ads delay needs seconds from 0 to 60 (got \"-1\")"},
        {"viewer=maybe", "--ads viewer is watch, close or nobody (got \"maybe\")"},
        {"fil=1", "--ads takes no-fill, fill=R, failures=R, delay=S and viewer=watch|close|nobody"},
    };
    for (const BadSetting& c : cases) {
        const app::ParsedAdOptions parsed = parseAdOptions(c.text);
        ASSERT_TRUE(parsed.problem) << c.text;
        EXPECT_NE(parsed.problem->find(c.message), std::string::npos) << *parsed.problem;
    }
    // The same refusal through the whole game: a bad flag ends the run with exit code 2 and the
    // message on standard error.
    const testing::GameRun run = testing::runGame({"orbivore", "--headless", "--ads", "fill=2"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--ads fill needs a share from 0 to 1"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace orbivore
