// The content's pictures: the catalogue read from the picture folder, and scene files that
// name pictures checked against it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/rendering/picture_catalogue.h"
#include "engine/scene_files/scene_files.h"
#include "support/content_engine.h"
#include "support/temporary_folder.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using ::testing::HasSubstr;
using testing::TemporaryFolder;
using testing::TestEngine;

// Creates the parent folders first, because an output stream does not make missing folders and
// would fail without a word. The stream is a temporary that closes at the end of its statement, so
// the text is on disk before the caller goes on. An empty text still leaves an empty file.
void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(PictureCatalogue, NamesEverySvgAndPngFileOfTheFolderByItsStem) {
    TemporaryFolder content;
    const std::filesystem::path folder = content.path() / "pictures";
    write(folder / "pause.svg", "<svg/>");
    // The ending in capitals must still count as PNG, and the file is empty, so the listing cannot
    // depend on a picture that decodes.
    write(folder / "Logo.PNG", "");
    write(folder / "notes.txt", "not a picture");
    // Its ending is right and its stem is ".hidden", so only the leading dot can keep it out of
    // the names below.
    write(folder / ".hidden.svg", "<svg/>");

    auto catalogue = engine::PictureCatalogue::read(folder);
    ASSERT_TRUE(catalogue) << catalogue.error();
    // Compares the whole list in order. A folder may be walked in any order, so the names must
    // come back sorted, with the capital "L" before the small "p". The text file and the hidden
    // file must both be absent.
    EXPECT_EQ(catalogue.value().names(), (std::vector<std::string>{"Logo", "pause"}));
    const PictureRef pause = catalogue.value().find("pause");
    ASSERT_TRUE(pause);
    EXPECT_EQ(pause->name, "pause");
    EXPECT_EQ(pause->file, folder / "pause.svg");
    EXPECT_FALSE(catalogue.value().find("notes"));

    auto none = engine::PictureCatalogue::read(content.path() / "missing");
    ASSERT_TRUE(none) << "a content folder without pictures has none";
    EXPECT_EQ(none.value().size(), 0u);
}

TEST(PictureCatalogue, RefusesTwoPicturesOfOneName) {
    TemporaryFolder content;
    write(content.path() / "pictures/pause.svg", "<svg/>");
    write(content.path() / "pictures/pause.png", "");
    auto catalogue = engine::PictureCatalogue::read(content.path() / "pictures");
    ASSERT_FALSE(catalogue);
    // The svg is written first, yet the message gives the png first, so the order told does not
    // follow the order of writing.
    EXPECT_THAT(catalogue.error(), HasSubstr("two pictures are named \"pause\" (pause.png and pause.svg)"));
}

class PictureFields : public ::testing::Test {
protected:
    PictureFields() {
        engine::registerBuiltinComponents(t.engine().registry());
        write(content.path() / "pictures/pause.svg", "<svg/>");
        write(content.path() / "scenes/build.json", R"(["Game"])");
    }
    // Writes the scene around the given picture name, then loads the pictures before opening the
    // scene files. The order matters: a picture name is checked during the opening, so with no
    // pictures loaded even "pause" would be unknown.
    engine::Result<std::unique_ptr<engine::SceneFiles>> open(const std::string& picture) {
        write(content.path() / "scenes/Game.json",
              R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                   {"name": "PauseButton", "components": [{"type": "RectTransform"},
                     {"type": "Image", "picture": ")" +
                  picture + R"("}]}]}]})");
        // The error is wrapped anew because this method returns another kind of result than
        // loadPictures does.
        if (auto loaded = t.engine().rendering().loadPictures(content.path() / "pictures"); !loaded)
            return engine::Error{loaded.error()};
        return engine::SceneFiles::open(content.path(), {t.engine().registry(), t.engine().audio(),
                                                         t.engine().rendering(), t.engine().log()});
    }

    TemporaryFolder content;
    TestEngine t;
};

TEST_F(PictureFields, AnImageNamingAPictureOfTheContentShowsIt) {
    auto files = open("pause");
    ASSERT_TRUE(files) << files.error();
    t.engine().setLibrary(std::move(files).value());
    ASSERT_TRUE(t.engine().start("Game"));
    const Image* image = t.world().findByName("PauseButton")->component<Image>();
    ASSERT_TRUE(image->picture);
    // The field must hold the very picture the rendering finds by that name, which ties the scene
    // file to the loaded catalogue.
    EXPECT_EQ(image->picture, t.engine().rendering().findPicture("pause"));
    EXPECT_EQ(image->picture->file, content.path() / "pictures/pause.svg");
    t.engine().shutdown();
}

TEST_F(PictureFields, AnUnknownPictureNameIsASceneFileErrorNamingTheFileTheObjectAndTheField) {
    auto files = open("paws");
    ASSERT_FALSE(files);
    EXPECT_THAT(files.error(), HasSubstr("Game.json"));
    EXPECT_THAT(files.error(),
                HasSubstr("object \"Canvas/PauseButton\", component \"Image\", field \"picture\""));
    EXPECT_THAT(files.error(), HasSubstr("no picture is named \"paws\""));
}

TEST(GamePictures, EveryPictureTheScenesNameIsInTheContent) {
    testing::ContentEngine game;
    // An opening error is compared as text, so a failure prints the message and stops before the
    // pictures are asked for.
    ASSERT_EQ(game.error(), "");
    for (const char* name : {"round-button", "clock-panel", "banner"})
        EXPECT_TRUE(game.engine().rendering().findPicture(name)) << name;
}

}  // namespace
}  // namespace orbivore
