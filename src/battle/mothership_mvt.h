#pragma once
// The final level's boss. It chases the orb slowly and decides how the battle ends when the
// two touch: while the enemies are frozen ("orange2", in the final level the red field) the
// touch blows it up, unlocks the Battle achievement and loads the ending 4 seconds later; at
// any other time the touch ends the round as a loss. Unlike the enemies it does not halt for
// "orange2", only while the game is frozen. Expected to be tagged "mothership".

#include "platform/audio.h"
#include "platform/camera_shake.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class MothershipMVT : public Component {
public:
    // Pursuit speed of the next physics step; the scene's value moves it in the first step
    // only, then each step sets 1.5 (0 while frozen), and a touch of the orb sets 0.
    float speed = 0;
    ObjectRef target;                            // code-owned: the orb, found at creation
    ComponentRef<SoundSource> ExplosionSource2;  // code-owned: its own, the explosion sound
    TemplateRef Explosionfire;                   // explosion spawned at the mothership when beaten
    ComponentRef<CameraShake> cameraShake;       // the main camera's, shaken when beaten
    ObjectRef ImageGO;                           // game-over image
    ObjectRef FreezePlayer;                      // carries "freezeGame"; shown when it ends the round

    static void describe(Schema<MothershipMVT>& schema);

protected:
    void onCreate() override;
    void onPhysicsStep() override;
    void onTriggerContact2D(SceneObject& other) override;

private:
    Sequence WaitForGameOver();
    void beaten();

    bool warnedNoTarget_ = false;
};

}  // namespace orbivore
