#pragma once
// A skin shop built in code for the selector's tests: a strip and a marker in the middle
// of a 1280 x 720 screen, the name, balance and price labels, the choose and buy groups, the
// refusal notice, and character templates of the given base prices named after their
// position ("Skin0", "Skin1", ...).

#include <string>
#include <vector>

#include "arena/catalogue.h"
#include "engine/scene_files/scene_files.h"
#include "frontend/character_selector.h"
#include "frontend/character_selector_client.h"
#include "frontend/register_frontend.h"
#include "platform/widgets.h"
#include "support/object_templates.h"
#include "support/test_engine.h"

namespace orbivore::testing {

class ShopScene {
public:
    // Builds the shop; its start step runs with the first frame.
    explicit ShopScene(std::vector<double> prices = {0, 3, 2.5, 1.001}) : t(1, gameConfiguration()) {
        engine::registerBuiltinComponents(t.engine().registry());
        registerFrontendComponents(t.engine().registry());
        for (std::size_t i = 0; i < prices.size(); ++i)
            templates.push_back(character(i, prices[i]));
    }

    // A template of the carousel: an interface element with a character's name and price.
    TemplateRef character(std::size_t index, double basePrice) {
        const ComponentRegistry& registry = t.engine().registry();
        return objectTemplate("Skin" + std::to_string(index), "Untagged",
                              {componentBlueprint(registry, "RectTransform", {{"size", Vec2(100, 100)}}),
                               componentBlueprint(registry, "CharacterProperty",
                                                  {{"nameObj", std::string("SKIN ") + std::to_string(index)},
                                                   {"price", basePrice}})});
    }

    // Places the shop's objects and its selector with the templates given so far.
    CharacterSelector& build() {
        SceneObject& canvas = t.object("Shop");
        t.add<Canvas>(canvas);
        strip = &element(canvas, "Strip");
        marker = &element(canvas, "Marker");
        name = &label(canvas, "Name");
        cash = &label(canvas, "Cash");
        price = &label(canvas, "Price");
        free = &t.object("Free", "Untagged", true, &canvas);
        buy = &t.object("Buy", "Untagged", true, &canvas);
        refused = &t.object("NotEnough", "Untagged", false, &canvas);
        SceneObject& holder = t.object("Selector");
        return t.add<CharacterSelector>(holder, [&](CharacterSelector& s) {
            s.panel = strip->componentRef<RectTransform>();
            s.center = marker->componentRef<RectTransform>();
            s.characterTemplates = templates;
            s.btnFree = free->ref();
            s.btnPrice = buy->ref();
            s.txtName = name->componentRef<TextLabel>();
            s.txtGeneralCash = cash->componentRef<TextLabel>();
            s.txtPriceCash = price->componentRef<TextLabel>();
            s.notEnoughCash = refused->ref();
        });
    }

    // A client whose looks are named like the templates, all shown.
    CharacterSelectorClient& client() {
        SceneObject& orb = t.object("Looks");
        for (const TemplateRef& skin : templates)
            t.object(skin->name, "Untagged", true, &orb);
        return t.add<CharacterSelectorClient>(orb);
    }

    // One frame with the horizontal axis at `value`.
    void axisFrame(float value) {
        engine::InputFrame input;
        input.axes["Horizontal"] = value;
        t.frame(1.0f / 60, input);
    }

    float stripX() const { return strip->component<RectTransform>()->anchoredPosition.x; }
    std::string text(const SceneObject* object) const { return object->component<TextLabel>()->text; }

    TestEngine t;
    std::vector<TemplateRef> templates;
    SceneObject* strip = nullptr;
    SceneObject* marker = nullptr;
    SceneObject* name = nullptr;
    SceneObject* cash = nullptr;
    SceneObject* price = nullptr;
    SceneObject* free = nullptr;
    SceneObject* buy = nullptr;
    SceneObject* refused = nullptr;

private:
    SceneObject& element(SceneObject& parent, std::string objectName) {
        SceneObject& o = t.object(std::move(objectName), "Untagged", true, &parent);
        t.add<RectTransform>(o, [](RectTransform& r) { r.size = {100, 100}; });
        return o;
    }
    SceneObject& label(SceneObject& parent, std::string objectName) {
        SceneObject& o = element(parent, std::move(objectName));
        t.add<TextLabel>(o);
        return o;
    }
};

}  // namespace orbivore::testing
