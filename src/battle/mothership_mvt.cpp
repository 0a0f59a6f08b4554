#include "battle/mothership_mvt.h"

#include <string_view>

#include "arena/catalogue.h"
#include "battle/pursuit.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

namespace {
constexpr std::string_view kAchievement = "BattleSuperPilot";  // logical name on the game services
constexpr float kChaseSpeed = 1.5f;
constexpr double kEndingDelay = 4;
constexpr float kShakeSeconds = 4;
constexpr float kShakeMagnitude = 0.5f;
}  // namespace

void MothershipMVT::describe(Schema<MothershipMVT>& schema) {
    schema.field("speed", &MothershipMVT::speed)
        .field("Explosionfire", &MothershipMVT::Explosionfire)
        .field("cameraShake", &MothershipMVT::cameraShake)
        .field("ImageGO", &MothershipMVT::ImageGO)
        .field("FreezePlayer", &MothershipMVT::FreezePlayer);
}

void MothershipMVT::onCreate() {
    target = scene().find(tags::Player);
    ExplosionSource2 = object().componentRef<SoundSource>();
    hideGameOverUnlessLost(scene(), ImageGO, FreezePlayer);
}

void MothershipMVT::onPhysicsStep() {
    // It moves with the speed the previous step left, then sets the next one.
    if (Transform* orb = orbToChase(*this, "MothershipMVT", target, warnedNoTarget_))
        stepToward(transform(), orb->position(), speed * time().smoothFrameTime());
    speed = scene().exists(tags::FreezeGame) ? 0 : kChaseSpeed;
}

void MothershipMVT::onTriggerContact2D(SceneObject& other) {
    if (other.hasTag(tags::Player)) {
        // The boost gives no protection against the mothership: only frozen enemies do.
        if (scene().exists(tags::EnemiesFrozen)) {
            beaten();
        } else {
            endRoundAtOrb(*this, speed, FreezePlayer, ImageGO);
        }
    }
    swallowFood(other);
}

void MothershipMVT::beaten() {
    if (SoundSource* source = ExplosionSource2.get()) source->play();
    if (CameraShake* shake = cameraShake.get()) shake->shake(kShakeSeconds, kShakeMagnitude);
    scene().spawn(Explosionfire, transform().position());
    speed = 0;
    startSequence(WaitForGameOver());
}

// Uses nothing of the component but its services: beaten twice, it runs twice.
Sequence MothershipMVT::WaitForGameOver() {
    gameServices().unlockAchievement(kAchievement);
    co_await waitSeconds(kEndingDelay);
    scene().load(scenes::FinalScene);
}

}  // namespace orbivore
