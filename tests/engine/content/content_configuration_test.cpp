// The content's configuration file: identifiers and key bindings as written, and a bad
// file refused with a message naming the file, the entry and the fix.

#include "engine/content/content_configuration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/input.h"
#include "support/temporary_folder.h"

namespace orbivore {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// Writes a configuration into a folder of the test's own and reads it back from there, so that
// messages can be checked against the very path that was read.
class ConfigurationFile : public ::testing::Test {
protected:
    engine::Result<engine::ContentConfiguration> read(const std::string& text) {
        // The temporary stream closes at the end of this statement. The text must be on disk
        // before the next line reads it.
        std::ofstream(file()) << text;
        return engine::readContentConfiguration(file());
    }
    std::filesystem::path file() const { return folder.path() / "config.json"; }

    testing::TemporaryFolder folder;
};

// Two orders matter here. Buttons come out by name, so "Hop" precedes "Shoot" though it is written
// after it, while the keys of one button stay in the order written, Mouse0 before LeftControl.
// ElementsAre compares in order and would fail on either change.
TEST_F(ConfigurationFile, GivesTheIdentifiersAndTheKeysBehindEachButtonAndAxis) {
    auto result = read(R"({
      "advertising": {"applicationId": "app", "bannerUnitId": "top", "interstitialUnitId": "full",
                      "rewardedVideoUnitId": "paid"},
      "gameServices": {"leaderboards": {"Best": "board-1"}, "achievements": {"First": "badge-1"}},
      "input": {"buttons": {"Shoot": ["Mouse0", "LeftControl"], "Hop": ["Space"]},
                "axes": {"Sideways": {"negative": ["LeftArrow", "A"], "positive": ["D"]}}}
    })");
    ASSERT_TRUE(result.ok()) << result.error();
    const engine::ContentConfiguration& configuration = result.value();
    EXPECT_THAT(configuration.online.advertising,
                ElementsAre(Pair("applicationId", "app"), Pair("bannerUnitId", "top"),
                            Pair("interstitialUnitId", "full"), Pair("rewardedVideoUnitId", "paid")));
    EXPECT_THAT(configuration.online.leaderboards, ElementsAre(Pair("Best", "board-1")));
    EXPECT_THAT(configuration.online.achievements, ElementsAre(Pair("First", "badge-1")));
    EXPECT_THAT(configuration.input.buttons,
                ElementsAre(Pair("Hop", ElementsAre(keys::Space)),
                            Pair("Shoot", ElementsAre(keys::Mouse0, keys::LeftControl))));
    // at() throws if the axis was not read, which fails the test at this line, where operator[]
    // could add an empty axis.
    const engine::AxisBinding& axis = configuration.input.axes.at("Sideways");
    EXPECT_THAT(axis.negative, ElementsAre(keys::LeftArrow, keys::A));
    EXPECT_THAT(axis.positive, ElementsAre(keys::D));
}

// Leaving out a whole section is allowed and gives empty maps. A section that is begun is held to
// more: the table below refuses an advertising section that lacks one of its identifiers.
TEST_F(ConfigurationFile, EverySectionMayBeLeftOut) {
    auto result = read("{}");
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_TRUE(result.value().online.advertising.empty());
    EXPECT_TRUE(result.value().input.buttons.empty());
}

struct Refusal {
    const char* name;
    // The whole text of the file, not one entry of it.
    const char* text;
    std::vector<std::string> expected;  // parts of the message
};

class ConfigurationRefusals : public ConfigurationFile, public ::testing::WithParamInterface<Refusal> {};

// The path is checked together with the colon after it, so the message must go on from the file to
// what is wrong in it.
TEST_P(ConfigurationRefusals, NameTheFileTheEntryAndTheFix) {
    auto result = read(GetParam().text);
    ASSERT_FALSE(result.ok());
    EXPECT_THAT(result.error(), HasSubstr(file().string() + ": "));
    for (const std::string& part : GetParam().expected)
        EXPECT_THAT(result.error(), HasSubstr(part));
}

const Refusal kRefusals[] = {
    {"NotJson", "{\n  \"input\": {\n", {"not valid JSON at line 3"}},
    {"UnknownSection", R"({"inputs": {}})", {"unknown section \"inputs\"", "Did you mean \"input\"?"}},
    {"MissingAdUnit",
     R"({"advertising": {"applicationId": "app", "bannerUnitId": "top", "interstitialUnitId": "full"}})",
     {"\"advertising\": \"rewardedVideoUnitId\" is missing"}},
    {"MisspeltAdUnit",
     R"({"advertising": {"applicationId": "app", "bannerUnitID": "top"}})",
     {"\"advertising\": unknown identifier \"bannerUnitID\"", "Did you mean \"bannerUnitId\"?"}},
    {"EmptyIdentifier",
     R"({"gameServices": {"leaderboards": {"Best": ""}}})",
     {"\"gameServices\", \"leaderboards\", \"Best\": the identifier is empty"}},
    {"IdentifierOfTheWrongKind",
     R"({"gameServices": {"achievements": {"First": 7}}})",
     {"\"achievements\", \"First\": expected a text, got a number (7)"}},
    {"NameThatIsBothLeaderboardAndAchievement",
     R"({"gameServices": {"leaderboards": {"Best": "a"}, "achievements": {"Best": "b"}}})",
     {"\"Best\" is also a leaderboard"}},
    {"UnknownKeyName",
     R"({"input": {"buttons": {"Hop": ["Spase"]}}})",
     {"\"input\", button \"Hop\": \"Spase\" is not a key name", "Did you mean \"Space\"?"}},
    {"ButtonWithoutKeys",
     R"({"input": {"buttons": {"Hop": []}}})",
     {"button \"Hop\": expected a list of one or more key names"}},
    {"AxisWithoutASide",
     R"({"input": {"axes": {"Sideways": {"negative": ["A"]}}}})",
     {"axis \"Sideways\": \"positive\" is missing"}},
    {"AxisWithAnUnknownSide",
     R"({"input": {"axes": {"Sideways": {"negative": ["A"], "positive": ["D"], "up": ["W"]}}}})",
     {"axis \"Sideways\": unknown side \"up\""}},
};

INSTANTIATE_TEST_SUITE_P(Files, ConfigurationRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Needs no fixture, as nothing is written. A file that cannot be read must come back as an error,
// unlike a file holding {}, which is a valid configuration with nothing in it.
TEST(ConfigurationFileMissing, SaysWhichFileCouldNotBeRead) {
    auto result = engine::readContentConfiguration("/no/such/folder/config.json");
    ASSERT_FALSE(result.ok());
    EXPECT_THAT(result.error(), HasSubstr("/no/such/folder/config.json: cannot read the file"));
}

}  // namespace
}  // namespace orbivore
