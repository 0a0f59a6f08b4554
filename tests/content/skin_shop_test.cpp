// The skin shop in the real content: a new player's coins, buying and choosing a skin, the
// skin worn in the play scenes and on the main menu, a purchase refused, the same skins on
// every orb of the game, and the shop's layout at the smallest and a large screen.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "arena/catalogue.h"
#include "engine/scene_files/scene_files.h"
#include "frontend/character_selector.h"
#include "frontend/character_selector_client.h"
#include "presentation/example_oscillator.h"
#include "presentation/orb.h"
#include "presentation/orb_skin.h"
#include "support/content_engine.h"
#include "support/game_run.h"
#include "support/temporary_folder.h"

namespace orbivore {
namespace {

using Json = nlohmann::json;
using testing::ContentEngine;
using testing::TemporaryFolder;

// A run of the game from the main menu with this script, in `data`.
Json play(const TemporaryFolder& data, const std::string& script, int frames,
          std::vector<std::string> more = {}) {
    const std::filesystem::path file = data.path() / "script.txt";
    std::ofstream(file) << script;
    std::vector<std::string> arguments = {
        "orbivore", "--headless",  "--frames",   std::to_string(frames), "--summary",
        "--input",  file.string(), "--data-dir", data.path().string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    const testing::GameRun run = testing::runGame(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.exitCode == 0 ? Json::parse(run.out) : Json::object();
}

// Into the shop, then one step right: the second skin is the current one.
constexpr const char* kToTheSecondSkin =
    "@20 click SkinsButton\n"
    "@40 axis Horizontal 1\n"
    "@41 axis Horizontal 0\n";

TEST(SkinShop, ANewPlayerBuysTheSecondSkinWithTheStartingCoinsAndFliesItInTheTimerRound) {
    TemporaryFolder looking, buying;
    const Json shop = play(looking, kToTheSecondSkin, 100);
    ASSERT_EQ(shop["sceneLoads"], Json::array({"firstscene", "shop"}));
    EXPECT_EQ(shop["prefs"]["money"], 5000) << "the main menu gave the starting coins";
    EXPECT_EQ(shop["labels"]["Cash"], "5000");
    const std::string skin = shop["labels"]["CharacterName"];
    ASSERT_EQ(skin, "EMBER");
    const int price = std::stoi(shop["labels"]["Price"].get<std::string>());
    EXPECT_EQ(shop["objects"].value("BuyButton", 0), 1);

    const Json bought = play(buying,
                             std::string(kToTheSecondSkin) +
                                 "@100 click BuyButton\n"
                                 "@110 click ChooseButton\n",
                             130);
    EXPECT_EQ(bought["prefs"]["money"], 5000 - price);
    EXPECT_EQ(bought["labels"]["Cash"], std::to_string(5000 - price));
    EXPECT_EQ(bought["prefs"]["Ember(Clone)"], 7) << "owned, under the copy's full name";
    EXPECT_EQ(bought["prefs"]["SelectedPlayer"], "Ember") << "chosen, under the template's name";
    EXPECT_EQ(bought["looks"]["NowFlying"], "Ember");
    EXPECT_EQ(bought["warnings"], Json::array());

    const Json round = play(buying, "", 5, {"--scene", "timer2"});
    EXPECT_EQ(round["looks"]["Skins"], "Ember") << "the orb wears the chosen skin";
    EXPECT_EQ(round["warnings"], Json::array());
}

TEST(SkinShop, BuyingWithTooFewCoinsChangesNothingAndSaysSoOnScreen) {
    TemporaryFolder data;
    std::string script = "@20 click SkinsButton\n";
    for (int step = 0; step < 6; ++step)  // to the last and dearest skin
        script += "@" + std::to_string(40 + 2 * step) + " axis Horizontal 1\n@" +
                  std::to_string(41 + 2 * step) + " axis Horizontal 0\n";
    script += "@150 click BuyButton\n";
    const Json shop = play(data, script, 160);
    EXPECT_EQ(shop["labels"]["CharacterName"], "AURORA");
    EXPECT_GT(std::stoi(shop["labels"]["Price"].get<std::string>()), 5000);
    EXPECT_EQ(shop["prefs"]["money"], 5000);
    EXPECT_FALSE(shop["prefs"].contains("Aurora(Clone)"));
    EXPECT_EQ(shop["objects"].value("NotEnoughCoins", 0), 1);
    EXPECT_EQ(shop["labels"]["NotEnoughCoins"], "NOT ENOUGH COINS: PLAY A ROUND TO EARN MORE");
    EXPECT_EQ(shop["objects"].value("BuyButton", 0), 1) << "still for sale";
}

// A drag (or a finger's swipe) to the left across the row brings the next skin to the marker;
// the arrow keys step the same way.
TEST(SkinShop, ADragAlongTheRowOrAnArrowKeyBringsTheNextSkinToTheMarker) {
    ContentEngine game;
    ASSERT_TRUE(game.engine().start("shop"));
    game.frames(2);
    const Vec2 marker = *game.screenCentre("Marker");
    auto pointer = [&](float x, std::vector<int> pressed = {}, std::vector<int> released = {}) {
        engine::InputFrame input;
        input.pointer = Vec2(x, marker.y);
        input.keysPressed = std::move(pressed);
        input.keysReleased = std::move(released);
        game.engine().runFrame(1.0f / 60, input);
    };
    pointer(marker.x, {keys::Mouse0});
    for (float x = marker.x - 20; x >= marker.x - 320; x -= 20)
        pointer(x);
    pointer(marker.x - 320, {}, {keys::Mouse0});
    game.seconds(2);
    EXPECT_EQ(game.label("CharacterName"), "EMBER");

    game.press(keys::RightArrow);
    game.seconds(2);
    EXPECT_EQ(game.label("CharacterName"), "VERDANT");
}

// The look each skin's template dresses its preview with, by template name.
std::map<std::string, const OrbSkin*> shopSkins(ContentEngine& game, std::vector<std::string>& order) {
    std::map<std::string, const OrbSkin*> skins;
    const auto* selector = game.named("Selector")->component<CharacterSelector>();
    for (const ObjectRef& copy : selector->characters) {
        const std::string name = copy->name().substr(0, copy->name().find('('));
        order.push_back(name);
        skins[name] = copy->componentInChildren<OrbSkin>();
    }
    return skins;
}

void expectSameLook(const OrbSkin& worn, const OrbSkin& sold) {
    EXPECT_EQ(worn._core, sold._core);
    EXPECT_EQ(worn._glowThickness, sold._glowThickness);
    EXPECT_EQ(worn._coreColor, sold._coreColor);
    EXPECT_EQ(worn._edgeColor, sold._edgeColor);
    EXPECT_EQ(worn._glowColor, sold._glowColor);
    EXPECT_EQ(worn._noiseColor, sold._noiseColor);
    EXPECT_EQ(worn._noiseAnimation, sold._noiseAnimation);
    EXPECT_EQ(worn._noiseAmount, sold._noiseAmount);
    EXPECT_EQ(worn._noiseAmplitude, sold._noiseAmplitude);
    EXPECT_EQ(worn._lightIntensity, sold._lightIntensity);
    EXPECT_EQ(worn._relativeLightRange, sold._relativeLightRange);
    EXPECT_EQ(worn.pulsePeriod, sold.pulsePeriod);
    EXPECT_EQ(worn.pulseMin, sold.pulseMin);
    EXPECT_EQ(worn.pulseMax, sold.pulseMax);
    EXPECT_EQ(worn.pulseColorA, sold.pulseColorA);
    EXPECT_EQ(worn.pulseColorB, sold.pulseColorB);
}

// Every orb of the play scenes, and the one idling on the main menu, wears the shop's skins:
// a client with one look per skin, in the shop's order, each the look the shop shows, and a
// hidden selector with the shop's skins in the same scene to tell it the stored choice.
TEST(SkinShop, EveryOrbOfTheGameCarriesTheShopsSkinsAndASelectorThatStaysHidden) {
    ContentEngine shop;
    ASSERT_EQ(shop.error(), "");
    ASSERT_TRUE(shop.engine().start("shop"));
    shop.frames(2);
    std::vector<std::string> order;
    const std::map<std::string, const OrbSkin*> sold = shopSkins(shop, order);
    ASSERT_GE(order.size(), 6u);

    const struct {
        const char* scene;
        const char* orb;
    } orbs[] = {{"firstscene", "Orb"}, {"timer2", "Orb"}, {"relax", "Orb"},
                {"Level1", "Orb"},     {"level2", "Orb"}, {"level3", "Orb"},
                {"level4", "Orb"},     {"level5", "Orb"}, {"finalscene", "Hero"}};
    for (const auto& place : orbs) {
        SCOPED_TRACE(place.scene);
        ContentEngine game;
        ASSERT_TRUE(game.engine().start(place.scene));
        game.frames(2);
        const ObjectRef orb = game.named(place.orb);
        ASSERT_TRUE(orb);
        const Transform* skins = orb->transform().findChild("Skins");
        ASSERT_NE(skins, nullptr);
        ASSERT_NE(skins->object().component<CharacterSelectorClient>(), nullptr);
        ASSERT_EQ(skins->childCount(), order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            const SceneObject& look = skins->child(i).object();
            EXPECT_EQ(look.name(), order[i]);
            const auto* worn = look.component<OrbSkin>();
            ASSERT_NE(worn, nullptr) << look.name();
            EXPECT_EQ(worn->dressedOrb(), orb->component<Orb>());
            expectSameLook(*worn, *sold.at(order[i]));
        }
        const Transform* hidden = orb->transform().findChild("SkinSelector");
        ASSERT_NE(hidden, nullptr);
        const auto* selector = hidden->object().component<CharacterSelector>();
        ASSERT_NE(selector, nullptr);
        ASSERT_EQ(selector->characters.size(), order.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(selector->characters[i]->name(), order[i] + "(Clone)");
        EXPECT_FALSE(hidden->object().component<Canvas>()->enabled());
        EXPECT_FALSE(game.named(order.back() + "(Clone)")) << "its copies stay hidden";
        EXPECT_EQ(game.log().count(LogLevel::Warning), 0);
    }

    // And no play scene has a player orb without them.
    std::ifstream buildList(std::filesystem::path(ORBIVORE_CONTENT_DIR) / "scenes" / "build.json");
    for (const std::string& scene : Json::parse(buildList).get<std::vector<std::string>>()) {
        ContentEngine game;
        ASSERT_TRUE(game.engine().start(scene));
        game.frames(1);
        const ObjectRef player = game.world().find("player");
        if (!player || !player->component<Orb>()) continue;
        EXPECT_NE(player->transform().findChild("Skins"), nullptr) << scene;
    }
}

void click(ContentEngine& game, std::string_view name) {
    const std::optional<Vec2> at = game.screenCentre(name);
    ASSERT_TRUE(at) << "no active \"" << name << "\" on the screen";
    game.clickAt(*at);
    game.frames(2);  // a scene the click loads comes at the end of its frame, and starts in the next
}

// The main menu's orb shows the look of its skin of this name: the orb's colours and noise,
// its light, and its pulse. The core's own colour is left out: the pulse sweeps it.
void expectMenuOrbWears(ContentEngine& game, const std::string& name) {
    const ObjectRef orbObject = game.named("Orb");
    ASSERT_TRUE(orbObject);
    const Transform* skins = orbObject->transform().findChild("Skins");
    ASSERT_NE(skins, nullptr) << "the main menu's orb has no skins";
    const Transform* look = skins->findChild(name);
    ASSERT_NE(look, nullptr) << name;
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < skins->childCount(); ++i)
        if (skins->child(i).object().activeSelf()) shown.push_back(skins->child(i).object().name());
    EXPECT_EQ(shown, std::vector<std::string>{name}) << "one skin shown at a time";

    const OrbSkin& skin = *look->object().component<OrbSkin>();
    const Orb& orb = *orbObject->component<Orb>();
    EXPECT_EQ(orb.edgeColor(), skin._edgeColor);
    EXPECT_EQ(orb.glowColor(), skin._glowColor);
    EXPECT_EQ(orb.noiseColor(), skin._noiseColor);
    EXPECT_EQ(orb.noiseAmount(), skin._noiseAmount);
    EXPECT_EQ(orb.lightIntensity(), skin._lightIntensity);
    const auto* pulse = orbObject->component<ExampleOscillator>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_EQ(pulse->period, skin.pulsePeriod);
    EXPECT_EQ(pulse->colorA, skin.pulseColorA);
    EXPECT_EQ(pulse->colorB, skin.pulseColorB);
}

// The main menu's orb wears the free skin until the player chooses, and the chosen one from
// the moment BACK brings the player out of the shop; the next launch keeps it.
TEST(SkinShop, TheMainMenusOrbWearsTheSkinChosenInTheShopOnComingBack) {
    ContentEngine game;
    ASSERT_TRUE(game.engine().start("firstscene"));
    game.frames(2);
    expectMenuOrbWears(game, "Glacier");

    click(game, "SkinsButton");
    ASSERT_EQ(game.world().name(), "shop");
    game.press(keys::RightArrow);
    game.seconds(2);
    ASSERT_EQ(game.label("CharacterName"), "EMBER");
    click(game, "BuyButton");
    click(game, "ChooseButton");
    click(game, "BackButton");

    ASSERT_EQ(game.world().name(), "firstscene");
    expectMenuOrbWears(game, "Ember");
    game.seconds(1);
    expectMenuOrbWears(game, "Ember");

    ContentEngine nextLaunch;
    nextLaunch.prefs().setString(prefkeys::SelectedPlayer,
                                 game.prefs().getString(prefkeys::SelectedPlayer, prefkeys::NoSelection));
    ASSERT_TRUE(nextLaunch.engine().start("firstscene"));
    nextLaunch.frames(2);
    expectMenuOrbWears(nextLaunch, "Ember");
    EXPECT_EQ(game.log().count(LogLevel::Warning), 0);
}

// Every element of the shop lies on the screen, its buttons are at least 44 pixels high, and
// no two of its texts or buttons overlap, at the smallest screen and at a large one.
TEST(SkinShop, IsLaidOutOnTheScreenAt800x600AndAt1920x1080) {
    const char* parts[] = {"BackButton",    "Title",          "Wallet", "PreviousButton", "NextButton",
                           "CharacterName", "NotEnoughCoins", "Hint",   "PriceGroup"};
    for (const Vec2 screen : {Vec2(800, 600), Vec2(1920, 1080)}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)));
        ContentEngine game;
        game.engine().rendering().setScreenSize(screen);
        ASSERT_TRUE(game.engine().start("shop"));
        game.frames(2);
        for (SceneObject* object : game.world().objects())
            if (object->name() == "NotEnoughCoins" || object->name() == "PriceGroup")
                object->setActive(true);  // as for a skin for sale that the balance cannot pay
        std::vector<std::pair<std::string, ScreenRect>> placed;
        for (const char* name : parts) {
            const ObjectRef part = game.named(name);
            ASSERT_TRUE(part) << name;
            placed.emplace_back(name, part->component<RectTransform>()->screenRect());
        }
        for (const engine::InterfaceElement& element : game.engine().drawView().interfaceElements()) {
            const std::string& name = element.object->name();
            if (name.ends_with("(Clone)")) continue;  // the carousel's copies run off both sides
            EXPECT_GE(element.rect.min.x, 0) << name;
            EXPECT_GE(element.rect.min.y, 0) << name;
            EXPECT_LE(element.rect.max.x, screen.x) << name;
            EXPECT_LE(element.rect.max.y, screen.y) << name;
            if (element.button) {
                EXPECT_GE(element.rect.max.y - element.rect.min.y, 44) << name;
            }
        }
        for (std::size_t i = 0; i < placed.size(); ++i)
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                const ScreenRect& a = placed[i].second;
                const ScreenRect& b = placed[j].second;
                const bool overlap =
                    a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
                EXPECT_FALSE(overlap) << placed[i].first << " and " << placed[j].first;
            }
    }
}

}  // namespace
}  // namespace orbivore
