#pragma once
// What there is to draw, as a front end reads it: a read-only view the engine keeps.
//
//   const engine::DrawView& view = engine.drawView();  // brought up to date by asking
//   clear to view.camera() ? view.camera()->background : black;
//   for (const ComponentRef<const Renderer>& renderer : view.renderers())  // back to front
//       draw renderer->shape in renderer->color through renderer->drawTransform(), seen by
//       view.camera() (its position, orthographicSize) on a view.screenSize() screen;
//   for (const ComponentRef<const Light>& light : view.lights()) add its glow;
//   for (const engine::InterfaceElement& element : view.interfaceElements())  // back to front
//       fill element.rect with element.image, write element.label, draw element.slider along
//       element.sliderTrack; tint buttons by element.hovered and element.pressed.
//   if (view.steeredPointer()) mark where the keys put the pointer (no system cursor shows it).
//   for (const engine::AdOverlay& ad : view.adOverlays())  // over everything, back to front
//       draw its fills, texts and buttons where the ad provider laid them out.
//
// A scene with a main 3D camera is drawn in 3D instead of the 2D world (the interface goes
// over it all the same):
//   if (const Camera3D* camera = view.camera3D())
//       clear to camera->background; for each of view.meshes(): draw its shape, posed by
//       animationPose (engine/rendering/animation_pose.h), seen by the camera and lit by
//       view.lights() (each a sun along its object's forward axis; none: one from above).
//
// Nothing is gathered by walking the world: renderers, lights, cameras and interface
// components join their systems as they are enabled and leave as they are disabled. Asking
// for the view only puts renderers back in order when an order changed and resolves the
// interface elements' rectangles and state. Every handle in it reads as none once its object
// is gone; the lists are good until the world next changes, so ask again for each frame.

#include <optional>
#include <span>

#include "engine/interface/interface_element.h"
#include "engine/online/ad_overlay.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/render3d.h"
#include "platform/time.h"

namespace orbivore::engine {

class RenderingSystem;
class InterfaceSystem;
class KeySteering;
class AdProvider;

class DrawView {
public:
    DrawView(RenderingSystem& rendering, InterfaceSystem& ui, const Clock& clock, const Input& input,
             const KeySteering& steering, AdProvider& ads)
        : rendering_(rendering), ui_(ui), clock_(clock), input_(input), steering_(steering), ads_(ads) {}
    DrawView(const DrawView&) = delete;
    DrawView& operator=(const DrawView&) = delete;

    // Brings the lists up to date; the engine calls it when a front end asks for the view.
    void refresh();

    Vec2 screenSize() const;  // in pixels
    double time() const;      // scaled game time, for animated looks
    // The main camera, or null: then no world is drawn, only the interface.
    const Camera* camera() const { return camera_; }
    // Active and enabled renderers (sprites among them), in drawing order, then creation order.
    std::span<const ComponentRef<const Renderer>> renderers() const { return renderers_; }
    // Active and enabled lights, in creation order.
    std::span<const ComponentRef<const Light>> lights() const { return lights_; }
    // Interface elements in drawing order: canvas sort order, then creation order.
    std::span<const InterfaceElement> interfaceElements() const { return elements_; }
    // What the ad provider shows over the game and its interface: banners, then the
    // full-screen ad, if any.
    std::span<const AdOverlay> adOverlays() const { return adOverlays_; }

    // The main 3D camera, or null: then the world is drawn in 2D through camera().
    const Camera3D* camera3D() const { return camera3D_; }
    // Active and enabled 3D renderers, in creation order.
    std::span<const ComponentRef<const MeshRenderer>> meshes() const { return meshes_; }

    // Where the pointer is while the steering keys place it and they steer (no focus panel
    // open), in pixels from the bottom-left; nothing while the mouse has it. The system
    // cursor stays where the mouse left it, so a front end marks this place itself.
    std::optional<Vec2> steeredPointer() const { return steeredPointer_; }

private:
    RenderingSystem& rendering_;
    InterfaceSystem& ui_;
    const Clock& clock_;
    const Input& input_;
    const KeySteering& steering_;
    AdProvider& ads_;
    const Camera* camera_ = nullptr;
    std::span<const ComponentRef<const Renderer>> renderers_;
    std::span<const ComponentRef<const Light>> lights_;
    std::span<const InterfaceElement> elements_;
    const Camera3D* camera3D_ = nullptr;
    std::span<const ComponentRef<const MeshRenderer>> meshes_;
    std::optional<Vec2> steeredPointer_;
    std::span<const AdOverlay> adOverlays_;
};

}  // namespace orbivore::engine
