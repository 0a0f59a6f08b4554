// The engine's own components under their scene-file names. Members of a base class or of
// a nested struct go through accessors: a member pointer of a base does not name a member
// of the derived type the schema is for.

#include "engine/scene_files/scene_files.h"
#include "platform/camera_shake.h"
#include "platform/physics.h"
#include "platform/pointer_steering.h"
#include "platform/render3d.h"
#include "platform/scene_loading_screen.h"
#include "platform/widgets.h"

namespace orbivore::engine {

namespace {

// Shared by Sprite and Renderer, so a field added here appears under both names. The material goes
// in through setSharedMaterial and not by reference, because the renderer keeps it together with a
// flag saying whether it owns a copy.
template <class T>
void describeRenderer(Schema<T>& s) {
    // The word template is needed because s depends on T; without it the compiler would read the <
    // after field as less-than. The shape names stand for ShapeKind values, so a change to that
    // enum has to be matched here.
    s.template field<ShapeKind>("shape", [](T& r) -> ShapeKind& { return r.shape.kind; },
                                {"circle", "box", "polygon", "ring"})
        .template field<float>("radius", [](T& r) -> float& { return r.shape.radius; })
        .template field<float>("thickness", [](T& r) -> float& { return r.shape.thickness; })
        .template field<Vec2>("size", [](T& r) -> Vec2& { return r.shape.size; })
        .template field<std::vector<Vec2>>("points",
                                           [](T& r) -> std::vector<Vec2>& { return r.shape.points; })
        .template field<Color>("color", [](T& r) -> Color& { return r.color; })
        .template field<int>("order", [](T& r) -> int& { return r.order; })
        .template field<bool>("effect", [](T& r) -> bool& { return r.effect; })
        .template field<bool>("castShadows", [](T& r) -> bool& { return r.castShadows; })
        .template field<bool>("receiveShadows", [](T& r) -> bool& { return r.receiveShadows; })
        .template fieldSetter<MaterialRef>("material",
                                           [](T& r, MaterialRef m) { r.setSharedMaterial(std::move(m)); });
}

template <class T>
void describeCollider2D(Schema<T>& s) {
    // An accessor and not a member pointer, for the reason given at the top. The two 2D colliders
    // call this after describing their own size.
    s.template field<Vec2>("offset", [](T& c) -> Vec2& { return c.offset; });
}

// A plain function with the signature the registry wants, so it is handed to add as it is, with no
// lambda around it.
void describeBindings(Schema<PointerEvents>& s) {
    s.field("enter", &PointerEvents::enter)
        .field("exit", &PointerEvents::exit)
        .field("click", &PointerEvents::click)
        .field("dragBegin", &PointerEvents::dragBegin)
        .field("dragEnd", &PointerEvents::dragEnd);
}

}  // namespace

// Ties each component type to the text that a scene file gives as its "type", which
// SceneReader::readComponents looks up in the registry. Changing one of these texts makes the
// scene files that use it fail to load, while renaming the C++ type does not. The same goes for
// field names. Scenes have to be read after this has run.
void registerBuiltinComponents(ComponentRegistry& registry) {
    // Both types get the same fields from one helper.
    registry.add<Sprite>("Sprite", [](Schema<Sprite>& s) { describeRenderer(s); });
    registry.add<Renderer>("Renderer", [](Schema<Renderer>& s) { describeRenderer(s); });
    registry.add<Camera>("Camera", [](Schema<Camera>& s) {
        // Setting "main" makes the camera a candidate for RenderingSystem::mainCamera(), which
        // takes the first one enabled.
        s.field("orthographicSize", &Camera::orthographicSize)
            .field("background", &Camera::background)
            .field("main", &Camera::main);
    });
    // No fields of its own, but it still has to be registered to be named in a file. "enabled"
    // works all the same, since the scene reader handles that key outside the schema.
    registry.add<CameraShake>("CameraShake", [](Schema<CameraShake>&) {});
    registry.add<Light>("Light", [](Schema<Light>& s) {
        s.field("color", &Light::color).field("intensity", &Light::intensity).field("range", &Light::range);
    });
    // Nothing to set from a file: the state to play comes from calls to play().
    registry.add<AnimationPlayer>("AnimationPlayer", [](Schema<AnimationPlayer>&) {});
    registry.add<Camera3D>("Camera3D", [](Schema<Camera3D>& s) {
        // fieldOfView is in degrees. Camera3D::worldToScreen clamps it to 1 to 179 and treats a
        // nearClip below 1e-4 as 1e-4, so out-of-range values from a file do not break the
        // projection.
        s.field("fieldOfView", &Camera3D::fieldOfView)
            .field("nearClip", &Camera3D::nearClip)
            .field("farClip", &Camera3D::farClip)
            .field("background", &Camera3D::background)
            .field("main", &Camera3D::main);
    });
    registry.add<MeshRenderer>("MeshRenderer", [](Schema<MeshRenderer>& s) {
        // These are members of MeshRenderer itself, so member pointers do, unlike in
        // describeRenderer. "order" does not change where RenderingSystem lists the mesh: meshes
        // stay in creation order there.
        s.field("mesh", &MeshRenderer::mesh, {"box", "sphere", "capsule"})
            .field("size", &MeshRenderer::size)
            .field("radius", &MeshRenderer::radius)
            .field("height", &MeshRenderer::height)
            .field("offset", &MeshRenderer::offset)
            .field("color", &MeshRenderer::color)
            .field("order", &MeshRenderer::order)
            .field("stripes", &MeshRenderer::stripes)
            .field("stripeColor", &MeshRenderer::stripeColor)
            .fieldSetter<MaterialRef>(
                "material", [](MeshRenderer& r, MaterialRef m) { r.setSharedMaterial(std::move(m)); });
    });

    registry.add<TextLabel>("TextLabel", [](Schema<TextLabel>& s) {
        // The alignment names stand for the values of the align member's type and have to be kept
        // in step with it.
        s.field("text", &TextLabel::text)
            .field("color", &TextLabel::color)
            .field("fontSize", &TextLabel::fontSize)
            .field("align", &TextLabel::align, {"left", "center", "right"});
    });
    registry.add<Image>("Image", [](Schema<Image>& s) {
        s.field("color", &Image::color)
            .field("picture", &Image::picture)
            .field("raycastTarget", &Image::raycastTarget);
    });
    registry.add<Button>("Button", [](Schema<Button>& s) {
        // "onClick" is a binding like those of PointerEvents, but the button has its own.
        s.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
    });
    // The range comes before the value, which is clamped to it, and the value before the
    // bindings, so setting it at load calls none of them.
    registry.add<Slider>("Slider", [](Schema<Slider>& s) {
        // The value goes through setValue and not straight into a member, so a loaded value gets
        // the same clamping as one set while the game runs.
        s.field("minValue", &Slider::minValue)
            .field("maxValue", &Slider::maxValue)
            .fieldSetter<float>("value", [](Slider& slider, float value) { slider.setValue(value); })
            .field("onValueChanged", &Slider::onValueChanged)
            .field("step", &Slider::step);
    });
    registry.add<KeyShortcut>("KeyShortcut",
                              [](Schema<KeyShortcut>& s) { s.field("keys", &KeyShortcut::keys); });
    registry.add<FocusPanel>("FocusPanel",
                             [](Schema<FocusPanel>& s) { s.field("firstFocus", &FocusPanel::firstFocus); });
    registry.add<PointerSteering>("PointerSteering", [](Schema<PointerSteering>& s) {
        // Plain members, described directly: no setter runs when they are loaded.
        s.field("speed", &PointerSteering::speed)
            .field("target", &PointerSteering::target)
            .field("reach", &PointerSteering::reach);
    });
    registry.add<Canvas>("Canvas", [](Schema<Canvas>& s) {
        // The place and size of widgets are not described here but under RectTransform.
        s.field("sortOrder", &Canvas::sortOrder).field("referenceSize", &Canvas::referenceSize);
    });
    registry.add<RectTransform>("RectTransform", [](Schema<RectTransform>& s) {
        // The rectangle's own members. Nothing at this point checks that anchorMin lies below
        // anchorMax.
        s.field("anchorMin", &RectTransform::anchorMin)
            .field("anchorMax", &RectTransform::anchorMax)
            .field("pivot", &RectTransform::pivot)
            .field("anchoredPosition", &RectTransform::anchoredPosition)
            .field("size", &RectTransform::size);
    });
    // describeBindings matches the callback's signature, so it is passed by name.
    registry.add<PointerEvents>("PointerEvents", describeBindings);

    registry.add<SoundSource>("SoundSource", [](Schema<SoundSource>& s) {
        // The two play flags are separate fields, so a file can set either, both or neither.
        s.field("clip", &SoundSource::clip)
            .field("volume", &SoundSource::volume)
            .field("loop", &SoundSource::loop)
            .field("playOnStart", &SoundSource::playOnStart)
            .field("playOnShow", &SoundSource::playOnShow)
            .field("mixerGroup", &SoundSource::mixerGroup);
    });

    registry.add<CircleCollider2D>("CircleCollider2D", [](Schema<CircleCollider2D>& s) {
        // The collider's own field comes first, then the offset it shares with BoxCollider2D.
        s.field("radius", &CircleCollider2D::radius);
        describeCollider2D(s);
    });
    registry.add<BoxCollider2D>("BoxCollider2D", [](Schema<BoxCollider2D>& s) {
        // Same pattern as the circle, with "size" in place of "radius".
        s.field("size", &BoxCollider2D::size);
        describeCollider2D(s);
    });
    registry.add<SphereTrigger>("SphereTrigger", [](Schema<SphereTrigger>& s) {
        // The offset is named by member pointer here, so describeCollider2D is not involved: that
        // helper is for the 2D colliders.
        s.field("radius", &SphereTrigger::radius).field("offset", &SphereTrigger::offset);
    });
    registry.add<BoxTrigger>("BoxTrigger", [](Schema<BoxTrigger>& s) {
        s.field("size", &BoxTrigger::size).field("offset", &BoxTrigger::offset);
    });
    registry.add<SolidBox>("SolidBox", [](Schema<SolidBox>& s) {
        // Has the same two field names as BoxTrigger, but the schemas are separate: a field added
        // to one does not reach the other.
        s.field("size", &SolidBox::size).field("offset", &SolidBox::offset);
    });
    registry.add<CharacterMover>("CharacterMover", [](Schema<CharacterMover>& s) {
        // A member added to CharacterMover stays out of reach of scene files until it is listed
        // here.
        s.field("radius", &CharacterMover::radius)
            .field("height", &CharacterMover::height)
            .field("center", &CharacterMover::center)
            .field("slopeLimit", &CharacterMover::slopeLimit)
            .field("skinWidth", &CharacterMover::skinWidth);
    });
    registry.add<SceneLoadingScreen>("SceneLoadingScreen", [](Schema<SceneLoadingScreen>& s) {
        // Both fields are plain members, so loading them runs no code of the component.
        s.field("screen", &SceneLoadingScreen::screen)
            .field("minimumSeconds", &SceneLoadingScreen::minimumSeconds);
    });
}

}  // namespace orbivore::engine
