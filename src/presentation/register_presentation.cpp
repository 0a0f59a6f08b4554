/*
 * Ties the presentation's component types and the orb shader to the names they are looked up by.
 * The two functions do not depend on each other: one fills the component registry, the other
 * builds a shader description from the shared contract and hands it to the renderer.
 */
#include "presentation/register_presentation.h"

#include "platform/render.h"
#include "platform/schema.h"
#include "presentation/camera_follow_battle.h"
#include "presentation/camera_follow_player.h"
#include "presentation/camera_follow_timer.h"
#include "presentation/example_fracture.h"
#include "presentation/example_oscillator.h"
#include "presentation/follow_interface_element.h"
#include "presentation/fracture.h"
#include "presentation/orb.h"
#include "presentation/orb_shader_contract.h"
#include "presentation/orb_skin.h"
#include "presentation/text_follow_player.h"

namespace orbivore {

void registerPresentationComponents(ComponentRegistry& registry) {
    registry.add<CameraFollowBattle>("CameraFollowBattle");
    registry.add<CameraFollowPlayer>("CameraFollowPlayer");
    registry.add<CameraFollowTimer>("CameraFollowTimer");
    registry.add<TextFollowPlayer>("TextFollowPlayer");
    registry.add<Orb>("Orb");
    registry.add<ExampleOscillator>("ExampleOscillator");
    registry.add<Fracture>("Fracture");
    registry.add<ExampleFracture>("ExampleFracture");
    registry.add<OrbSkin>("OrbSkin");
    registry.add<FollowInterfaceElement>("FollowInterfaceElement");
}

void registerPresentationShaders(Rendering& rendering) {
    // The property list starts empty and the loop fills it in the contract's order, so a name
    // added to kProperties is registered without a change here.
    Shader orb{std::string(orb_shader::kShaderName), {}};
    for (std::string_view property : orb_shader::kProperties)
        orb.properties.emplace_back(property);
    rendering.registerShader(std::move(orb));
}

}  // namespace orbivore
