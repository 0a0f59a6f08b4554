#pragma once
// The eater on the orb in the ordinary Battle levels ("Level1" to "level4"): growth and score,
// the super orb, debris, enemies and planets, the enemy freeze of the "orange" pickup, and the
// next level's scene once the level's score is reached. The design it shares with the final
// level's `battleeat` lives in battle_eater.h; this class holds its fields and its
// differences.

#include <cstdint>

#include "arena/eater_rules.h"
#include "arena/scored_round.h"
#include "platform/audio.h"
#include "platform/camera_shake.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"
#include "platform/widgets.h"

namespace orbivore {

namespace battle_eater {
struct Parts;
}

class BattleEat4Levels : public Component, public ScoredRound {
public:
    ComponentRef<TextLabel> Letters;       // score display
    float Increase = 0;                    // growth per "food"
    float Increase2 = 0;                   // growth per "food2"
    TemplateRef Spark;                     // at the orb on "food2" and "food3"
    TemplateRef GameOverSpark;             // at the orb on a losing or enemy contact
    ObjectRef FreezePlayer;                // carries "freezeGame"
    TemplateRef ShokWave;                  // at the orb when the super orb is eaten
    ComponentRef<SoundSource> tickSource;  // code-owned: the orb's own, taken at the start step
    ObjectRef Freeze;                      // carries "orange2", shown when an "orange" is eaten
    ObjectRef SuperDestroy;                // carries "SuperDestroy2"
    std::int32_t Score = 0;                // code-owned
    ComponentRef<CameraShake> cameraShake;
    ObjectRef YouLostControl;  // warnings after a debris hit
    ObjectRef ShakyText;
    std::int32_t CollisionCount = 0;  // code-owned: debris hits in this level
    ObjectRef ImageGO;                // game-over image
    ObjectRef TripleMenu;             // end-of-round menu
    ObjectRef GOsoundDebris;          // shown on the losing debris hit
    ObjectRef pausebutton;
    bool levelCleared = false;  // code-owned: the level's score was reached and the next level is loading
    const float Max = eater_rules::kMaxScale;
    const float Min = eater_rules::kMinScale;

    static void describe(Schema<BattleEat4Levels>& schema);

    std::int32_t roundScore() const override { return Score; }
    bool roundOver() const override {
        return TripleMenu.isActive() || FreezePlayer.isActive() || levelCleared;
    }

protected:
    void onStart() override;
    void onFrame() override;
    void onTriggerContact2D(SceneObject& other) override;

private:
    battle_eater::Parts parts();
};

}  // namespace orbivore
