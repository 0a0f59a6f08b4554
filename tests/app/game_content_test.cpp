// Opening the game: a content folder whose configuration or clip catalogue is broken stops
// the game before it starts, with the file's message. A catalogue that lacks a clip a scene
// names spoils that scene, which is set aside: the game stops when it is the scene to start
// with, as the first scene of the build list is here.

#include "app/game_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/temporary_folder.h"

namespace orbivore::app {
namespace {

using ::testing::HasSubstr;

struct BrokenFile {
    const char* name;
    const char* file;  // under the content folder
    const char* text;
    const char* messageFile;  // the file the message names, under the content folder
    const char* expected;
};

class BrokenContent : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenContent, StopsTheGameWithTheFilesMessage) {
    orbivore::testing::TemporaryFolder folder;
    std::filesystem::copy(ORBIVORE_CONTENT_DIR, folder.path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path broken = folder.path() / GetParam().file;
    std::ofstream(broken, std::ios::trunc) << GetParam().text;
    engine::EngineConfig config;
    config.logToStderr = false;
    auto opened = openGame(config, {}, folder.path());
    const std::optional<std::string> setAside =
        opened.ok() ? opened.value().engine->library()->refusal("firstscene") : std::nullopt;
    ASSERT_TRUE(!opened.ok() || setAside);
    const std::string message = opened.ok() ? *setAside : opened.error();
    EXPECT_THAT(message, HasSubstr((folder.path() / GetParam().messageFile).string() + ": "));
    EXPECT_THAT(message, HasSubstr(GetParam().expected));
}

const BrokenFile kBrokenFiles[] = {
    {"ConfigurationNotJson", "config.json", "{", "config.json", "not valid JSON"},
    {"UnknownKey", "config.json", R"({"input": {"buttons": {"Fire": ["Ctrl"]}}})", "config.json",
     "\"Ctrl\" is not a key name"},
    {"ClipCatalogueWithoutAClipASceneNames", "clips.json",
     R"({"clips": {"beep": {"length": 1, "layers": [{"wave": "sine", "pitch": 9}]}}})",
     "scenes/firstscene.json", "field \"clip\": no audio clip is named \"MenuMusic\""},
    {"BadClip", "clips.json", R"({"clips": {"tick": {"length": 0}}})", "clips.json",
     "clip \"tick\", \"length\": 0 is out of range"},
};

INSTANTIATE_TEST_SUITE_P(Files, BrokenContent, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace orbivore::app
