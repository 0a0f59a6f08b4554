/*
 * Computes the texture offset afresh from the game clock each frame instead of adding to it, so no
 * error builds up over a long run.
 */
#include "input/ground_control.h"

#include "platform/log.h"
#include "platform/render.h"
#include "platform/render3d.h"
#include "platform/schema.h"

namespace orbivore {

void GroundControl::describe(Schema<GroundControl>& schema) {
    schema.field("speed", &GroundControl::speed);
}

void GroundControl::onFrame() {
    Material* material = nullptr;
    // A MeshRenderer is taken first; the flat Renderer is tried only when there is none.
    if (auto* mesh = object().component<MeshRenderer>())
        material = &mesh->ownMaterial();
    else if (auto* flat = object().component<Renderer>())
        material = &flat->ownMaterial();
    if (!material) {
        if (!warnedNoRenderer_)
            log().warning("GroundControl on \"" + object().name() +
                          "\" has no renderer on its object; add a MeshRenderer next to it. Nothing scrolls "
                          "meanwhile.");
        warnedNoRenderer_ = true;
        return;
    }
    // At game time 10 and speed 0.9 the offset is -9.
    material->textureOffset = {0, -static_cast<float>(time().time() * speed)};
}

}  // namespace orbivore
