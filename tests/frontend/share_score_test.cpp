// The share button: the line it puts on the clipboard, what its label says and for how long,
// and what it does without a score or a clipboard.

#include "frontend/share_score.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/host/clipboard.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

// Refuses whatever it is given, which lets a test reach the failure branch of Share without a real
// system clipboard.
class FailingClipboard final : public engine::Clipboard {
public:
    bool copy(std::string_view) override { return false; }
};

// A round's score label and the end-of-round menu's share button, in an engine whose
// clipboard the test holds.
class ShareTest : public ::testing::Test {
protected:
    // Called by the test itself instead of a SetUp step, so that a test can pass its own clipboard
    // before the engine is built around it.
    void open(std::unique_ptr<engine::Clipboard> clipboard = std::make_unique<engine::KeptClipboard>()) {
        // Taken before the move below, which leaves the local pointer empty. The engine owns the
        // clipboard from then on, so this pointer is good for as long as engine_ lives.
        clipboard_ = clipboard.get();
        testing::TestSetup setup = testing::testSetup(1, log_, prefs_);
        setup.backends.clipboard = std::move(clipboard);
        engine_ = std::make_unique<engine::Engine>(setup.config, std::move(setup.backends));
        engine_->setLibrary(std::make_unique<engine::CodeSceneLibrary>());
        engine::World& world = engine_->world();
        SceneObject& letters = world.createObject("Letters");
        score_ = &world.addComponent<TextLabel>(letters, [](TextLabel& l) { l.text = "SCORE: 430"; });
        button_ = &world.createObject("ShareButton");
        SceneObject& caption = world.createObject("ShareLabel", "Untagged", button_);
        label_ = &world.addComponent<TextLabel>(caption, [](TextLabel& l) { l.text = "SHARE"; });
        share_ = &world.addComponent<ShareScore>(*button_, [&](ShareScore& s) {
            s.scoreLabel = {letters.ref(), score_};
            s.label = {caption.ref(), label_};
            s.message = "I scored {score} in Orbivore's Timer mode!";
        });
        // Runs one frame so that the components are past their first step before a test presses
        // the button.
        frame();
    }
    void frame() { engine_->runFrame(1.0f / 60); }
    // The cast throws std::bad_cast if the test opened with another kind of clipboard, so this is
    // for tests that use the default one.
    engine::KeptClipboard& kept() { return dynamic_cast<engine::KeptClipboard&>(*clipboard_); }

    testing::RecordingLog* log_ = nullptr;
    engine::MemoryPreferenceStore* prefs_ = nullptr;
    engine::Clipboard* clipboard_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    TextLabel* score_ = nullptr;
    TextLabel* label_ = nullptr;
    SceneObject* button_ = nullptr;
    ShareScore* share_ = nullptr;
};

TEST_F(ShareTest, SharingCopiesTheRoundsScoreAndSaysSoForAMomentOfRealTime) {
    open();
    // With scaled time at a standstill, the label can change back below only if its countdown runs
    // on unscaled time.
    engine_->clock().setTimeScale(0);  // the menu may stand over a frozen round
    share_->Share();
    EXPECT_EQ(kept().text(), "I scored 430 in Orbivore's Timer mode!");
    EXPECT_EQ(label_->text, "COPIED!");
    // 80 frames of 1/60 s make about 1.33 s, short of the 1.5 s; the 20 that follow bring it to
    // about 1.67 s, past it.
    for (int i = 0; i < 80; ++i)
        frame();
    EXPECT_EQ(label_->text, "COPIED!") << "1.5 s have not passed";
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(label_->text, "SHARE");
}

TEST_F(ShareTest, SharingAgainCopiesAgainAndTheMomentStartsAfresh) {
    open();
    share_->Share();
    for (int i = 0; i < 60; ++i)
        frame();
    score_->text = "SCORE: 440";
    share_->Share();
    EXPECT_EQ(kept().copies(), 2);
    EXPECT_EQ(kept().text(), "I scored 440 in Orbivore's Timer mode!");
    // Now 2 s after the first press but 1 s after the second. A countdown left over from the first
    // would already have put SHARE back.
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_EQ(label_->text, "COPIED!") << "the second press has its own moment";
}

TEST_F(ShareTest, AMenuHiddenWhileItSaysCopiedShowsItsOwnLabelAgain) {
    open();
    share_->Share();
    // No frame runs between the press and the check, so the caption must be restored by the
    // switching itself, not by the countdown.
    button_->setActive(false);
    button_->setActive(true);
    EXPECT_EQ(label_->text, "SHARE");
}

TEST_F(ShareTest, AClipboardThatTakesNothingIsSaidOnTheButtonAndInTheLog) {
    open(std::make_unique<FailingClipboard>());
    share_->Share();
    EXPECT_EQ(label_->text, "NOT COPIED");
    EXPECT_TRUE(log_->contains("could not be put on the clipboard"));
}

TEST_F(ShareTest, ALabelWithoutANumberCopiesNothingAndSaysWhatToSet) {
    open();
    score_->text = "GET READY";
    share_->Share();
    EXPECT_EQ(kept().copies(), 0);
    EXPECT_EQ(label_->text, "SHARE");
    EXPECT_TRUE(log_->contains("ShareScore on \"ShareButton\" found no score to share in \"GET READY\""));
}

// With two numbers in the label, 2 and 1250, the later one is taken and fills both placeholders.
// Zero counts as a score, a message without a placeholder comes back unchanged, and a label
// without digits gives an empty line.
TEST(ShareScore, TheLineTakesTheLastNumberOfTheLabelWhereverTheMessageAsksForIt) {
    EXPECT_EQ(ShareScore::shareLine("I scored {score}!", "SCORE: 0"), "I scored 0!");
    EXPECT_EQ(ShareScore::shareLine("{score} then {score}", "ROUND 2  SCORE: 1250"), "1250 then 1250");
    EXPECT_EQ(ShareScore::shareLine("A fine round", "SCORE: 30"), "A fine round");
    EXPECT_EQ(ShareScore::shareLine("{score}", "SCORE:"), "");
}

}  // namespace
}  // namespace orbivore
