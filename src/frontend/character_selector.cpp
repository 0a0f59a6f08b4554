/*
 * Runs the carousel by measurement: each frame finds how far every copy is from the marker, makes
 * the nearest one current and, unless the player is dragging, glides the strip towards that copy's
 * slot. Stepping only moves the strip; the change of current copy follows from a later
 * measurement. The lists characters and distance run parallel to characterTemplates, so one index
 * serves all three. Choosing acts on currentSelectedPly and buying on minButtonNum, both set by
 * the frame step.
 */
#include "frontend/character_selector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "arena/catalogue.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

namespace {

constexpr float kScaleSeconds = 0.2f;
constexpr float kGlideRate = 7;  // share of the way to the current copy per second
constexpr Color32 kCashWhite{255, 255, 255, 255};
constexpr Color32 kCashRed{255, 0, 0, 255};

// A price as the shop shows it: up to 7 significant digits, no trailing zeros (1250, 500.5).
std::string priceText(double coins) {
    char text[32];
    // From 10000000 up, this format switches to an exponent: 10000000 shows as 1E+07.
    std::snprintf(text, sizeof text, "%.7G", coins);
    return text;
}

// The template's name: a spawned copy's name cut before its first "(".
std::string characterName(const std::string& copyName) {
    // A name without "(" comes back whole, since find then gives npos and substr runs to the end.
    return copyName.substr(0, copyName.find('('));
}

void setText(const ComponentRef<TextLabel>& label, std::string text) {
    if (TextLabel* shown = label.get()) shown->text = std::move(text);
}

}  // namespace

void CharacterSelector::describe(Schema<CharacterSelector>& schema) {
    schema.field("panel", &CharacterSelector::panel)
        .field("center", &CharacterSelector::center)
        .field("characterTemplates", &CharacterSelector::characterTemplates)
        .field("btnFree", &CharacterSelector::btnFree)
        .field("btnPrice", &CharacterSelector::btnPrice)
        .field("txtName", &CharacterSelector::txtName)
        .field("txtGeneralCash", &CharacterSelector::txtGeneralCash)
        .field("txtPriceCash", &CharacterSelector::txtPriceCash)
        .field("objectScale", &CharacterSelector::objectScale)
        .field("charactersDistance", &CharacterSelector::charactersDistance)
        .field("notEnoughCash", &CharacterSelector::notEnoughCash)
        .handler("CharacterSelected", &CharacterSelector::CharacterSelected)
        .handler("buyCharacterWithCash", &CharacterSelector::buyCharacterWithCash)
        .handler("StartDrag", &CharacterSelector::StartDrag)
        .handler("EndDrag", &CharacterSelector::EndDrag)
        .handler("previousCharacter", &CharacterSelector::previousCharacter)
        .handler("nextCharacter", &CharacterSelector::nextCharacter);
}

// Runs before onStart and again at each later enabling, so the label catches up with a balance
// that changed while the shop was disabled.
void CharacterSelector::onEnable() {
    showBalance(prefs().getInt(prefkeys::Money, 0));
}

void CharacterSelector::onStart() {
    // Announced before the carousel is checked, so a scene without templates, strip or marker
    // still tells its clients the stored choice.
    const std::string stored = prefs().getString(prefkeys::SelectedPlayer, prefkeys::NoSelection);
    if (stored != prefkeys::NoSelection) classWide<ClassWide>().OnCharacterSelected.raise(stored);

    // onFrame writes distance[i] for each copy without a bounds check, so this size must match the
    // number of copies spawned below.
    distance.assign(characterTemplates.size(), 0);
    if (characterTemplates.empty() || !panel || !center) {
        log().warning(
            "CharacterSelector on \"" + object().name() + "\": no carousel to show (" +
            (characterTemplates.empty() ? "characterTemplates is empty" : "panel or center is unset") +
            "); list the character templates and set the strip and the marker.");
        distance.clear();
        btnFree.setActive(false);
        btnPrice.setActive(false);
        setText(txtName, "");
        return;
    }
    spawnCharacters();
}

void CharacterSelector::spawnCharacters() {
    const Camera* camera = rendering().mainCamera();
    const Quat rotation = camera ? camera->transform().rotation() : identityRotation();
    const Vec2 marker = center->screenPivot();
    characters.clear();
    for (std::size_t i = 0; i < characterTemplates.size(); ++i) {
        ObjectRef copy = scene().spawn(characterTemplates[i], center->transform().position(), rotation);
        // A failed spawn still takes its place in the list, so index i keeps matching distance[i]
        // and the i-th slot on the strip.
        characters.push_back(copy);
        if (!copy) continue;
        copy->transform().setParent(&panel->transform(), KeepWorldPosition::No);
        copy->transform().setLocalPosition({0, 0, 0});
        // Interface elements lie by their rectangles: the copy goes where the marker is, then
        // i spacings to the right along the strip.
        if (auto* rect = copy->component<RectTransform>()) {
            rect->moveScreenPivotTo(marker);
            // With a spacing of 300, copies 0, 1 and 2 stand 0, 300 and 600 to the right of the
            // marker.
            rect->anchoredPosition.x += static_cast<float>(static_cast<int>(i) * charactersDistance);
        } else {
            log().warning("CharacterSelector: the character template \"" + characterName(copy->name()) +
                          "\" has no RectTransform, so it cannot sit on the strip; give its root one.");
        }
    }
}

void CharacterSelector::onFrame() {
    // Also protects the min_element call below, whose result could not be dereferenced for an
    // empty list.
    if (characters.empty()) return;
    {
        // The copies sit on one strip: read together, the strip is laid out once for them all.
        const Interface::LayoutReading reading(ui());
        const float marker = center ? center->screenPivot().x : 0;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const SceneObject* copy = characters[i].get();
            const auto* rect = copy ? copy->component<RectTransform>() : nullptr;
            // Infinity keeps a copy that is gone, or has no RectTransform, from ever counting as
            // the nearest.
            distance[i] =
                rect ? std::abs(marker - rect->screenPivot().x) : std::numeric_limits<float>::infinity();
        }
    }
    const float nearest = *std::min_element(distance.begin(), distance.end());
    // Not finite when no copy could be measured; the current copy then stays as it was.
    if (std::isfinite(nearest)) {
        // Every copy at the nearest distance takes its turn, so of equals the last one wins.
        for (std::size_t i = 0; i < distance.size(); ++i) {
            // Exact comparison of floats works here because nearest was copied from this same
            // list.
            if (distance[i] != nearest) continue;
            const int index = static_cast<int>(i);
            minButtonNum = index;
            // The rest runs only on a change; otherwise every frame would start a new set of scale
            // animations. The initial -1 matches no copy, so the first one measured as nearest
            // counts as a change.
            if (index == currentSelectedPly) continue;
            lookAtPrice(index);
            scaleButtonCenter(index);
            currentSelectedPly = index;
            notEnoughCash.setActive(false);
            if (const CharacterProperty* character = characterAt(index)) setText(txtName, character->nameObj);
        }
    }
    // Copy 2 at a spacing of 300 gives a target of -600. During a drag the glide is skipped, as it
    // would pull against the player.
    if (!dragging) LerpToBttn(-currentSelectedPly * charactersDistance);
    checkJoystickKeyboardInput();
}

void CharacterSelector::lookAtPrice(int index) {
    const CharacterProperty* character = characterAt(index);
    if (!character) return;
    // Looked up under the copy's full name, the same key buyCharacterWithCash writes, and not the
    // cut name that choosing stores.
    const bool owned = prefs().getInt(copyAt(index)->name(), prefkeys::NotOwned) == prefkeys::OwnedMarker;
    if (character->price == 0 || owned) {
        btnFree.setActive(true);
        btnPrice.setActive(false);
        return;
    }
    btnFree.setActive(false);
    btnPrice.setActive(true);
    const int rate = classWide<CharacterProperty::ClassWide>().CONVERSION_RATE;
    // The label keeps a fraction that costOf drops: a price of 1.001 at a rate of 500 shows as
    // 500.5 and costs 500.
    setText(txtPriceCash, priceText(static_cast<double>(character->price) * rate));
}

// Animates every copy from its present scale, so the former current copy shrinks back to 1 while
// the new one grows, without a jump if an earlier animation was under way.
void CharacterSelector::scaleButtonCenter(int index) {
    for (std::size_t j = 0; j < characters.size(); ++j) {
        SceneObject* copy = characters[j].get();
        if (!copy) continue;
        const float s = static_cast<int>(j) == index ? objectScale : 1;
        startSequence(ScaleTransform(characters[j], copy->transform().localScale(), {s, s, s}));
    }
}

// Advances one step per frame until kScaleSeconds have passed. Going from 1 to 1.7, the scale is
// 1.35 after 0.1 s; p is capped at 1, so the last step lands on endScale.
Sequence CharacterSelector::ScaleTransform(ObjectRef transformTrg, Vec3 initScale, Vec3 endScale) {
    float elapsed = 0;
    bool done = false;
    // Ends the red of a refused purchase, since these sequences start when the current copy
    // changes.
    setCashColor(kCashWhite);
    while (!done) {
        float p = std::abs(elapsed / kScaleSeconds);
        if (p >= 1) {
            p = 1;
            done = true;
        }
        // Looked up again on each pass, because the copy may be destroyed while the sequence waits
        // for the end of a frame.
        if (SceneObject* target = transformTrg.get())
            target->transform().setLocalScale(absV3(initScale + (endScale - initScale) * p));
        else
            co_return;  // the copy went: nothing left to grow
        elapsed += time().deltaTime();
        co_await endOfFrame();
    }
}

Vec3 CharacterSelector::absV3(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

void CharacterSelector::LerpToBttn(int position) {
    RectTransform* strip = panel.get();
    if (!strip) return;
    // A frame of 0.02 s gives t = 0.14, so a strip 300 away moves 42. The clamp keeps a frame
    // longer than 1/7 s from overshooting the target.
    const float t = clamp01(time().deltaTime() * kGlideRate);
    strip->anchoredPosition.x += (static_cast<float>(position) - strip->anchoredPosition.x) * t;
}

// Gives one step per push of the axis: a step clears checkJoystick, and a held axis then does
// nothing until it has read 0 again. At rest the code still reaches step, but with Swipe::None,
// which moves nothing.
void CharacterSelector::checkJoystickKeyboardInput() {
    const float axis = input().axis("Horizontal");
    if (axis == 0)
        checkJoystick = true;
    else if (!checkJoystick)
        return;
    if (axis > 0) {
        checkJoystick = false;
        swipeDirection = Swipe::Right;
    }
    if (axis < 0) {
        checkJoystick = false;
        swipeDirection = Swipe::Left;
    }
    step(swipeDirection);
    swipeDirection = Swipe::None;
}

void CharacterSelector::step(Swipe direction) {
    RectTransform* strip = panel.get();
    if (!strip) return;
    // Nothing holds a step at either end: the end copy stays nearest and the strip glides back.
    if (direction == Swipe::Left) strip->anchoredPosition.x += static_cast<float>(charactersDistance);
    // The strip moves opposite to the step: going right from copy 0 at a spacing of 300 takes it
    // from 0 to -300, which brings copy 1 to the marker.
    if (direction == Swipe::Right) strip->anchoredPosition.x -= static_cast<float>(charactersDistance);
}

void CharacterSelector::CharacterSelected() {
    const SceneObject* copy = copyAt(currentSelectedPly);
    if (!copy) return;
    // Clients compare this name with the names of their child objects, so the spawn suffix has to
    // go.
    const std::string name = characterName(copy->name());
    prefs().setString(prefkeys::SelectedPlayer, name);
    classWide<ClassWide>().OnCharacterSelected.raise(name);
}

// Works in double and clamps before the cast, because converting a value outside the range of int
// is undefined. A price of 2.5 at a rate of 500 costs 1250.
int CharacterSelector::costOf(const CharacterProperty& character) const {
    const double coins =
        static_cast<double>(character.price) * classWide<CharacterProperty::ClassWide>().CONVERSION_RATE;
    // A price beyond what a balance can hold costs all of it and more; a negative one nothing.
    return static_cast<int>(std::clamp(std::trunc(coins), 0.0, double(std::numeric_limits<int>::max())));
}

void CharacterSelector::buyCharacterWithCash() {
    const SceneObject* copy = copyAt(minButtonNum);
    const CharacterProperty* character = characterAt(minButtonNum);
    if (!copy || !character) return;
    const int cost = costOf(*character);
    const int balance = prefs().getInt(prefkeys::Money, 0);
    // A balance equal to the cost is enough: 1250 against 1250 buys the character and leaves 0.
    if (balance < cost) {
        setCashColor(kCashRed);
        notEnoughCash.setActive(true);
        return;
    }
    prefs().commit(PreferenceWrites()
                       .setInt(copy->name(), prefkeys::OwnedMarker)
                       .setInt(prefkeys::Money, balance - cost));
    // The label and the two groups do not follow the store by themselves, and onFrame refreshes
    // the groups only when the current copy changes, so they are updated here.
    showBalance(balance - cost);
    btnFree.setActive(true);
    btnPrice.setActive(false);
}

void CharacterSelector::showBalance(int balance) {
    setText(txtGeneralCash, std::to_string(balance));
}

void CharacterSelector::setCashColor(Color32 color) {
    if (TextLabel* cash = txtGeneralCash.get()) cash->color = color;
}

// Accepts any index, including the -1 that currentSelectedPly holds at first. The sign is tested
// before the cast, which would turn -1 into a huge unsigned number.
SceneObject* CharacterSelector::copyAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= characters.size()) return nullptr;
    return characters[static_cast<std::size_t>(index)].get();
}

const CharacterProperty* CharacterSelector::characterAt(int index) const {
    const SceneObject* copy = copyAt(index);
    return copy ? copy->component<CharacterProperty>() : nullptr;
}

}  // namespace orbivore
