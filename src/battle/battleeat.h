#pragma once
// The eater on the orb in the final Battle level ("level5"): growth and score, the super orb,
// debris, enemies, planets and the mothership, and at 200 points the red field, a 17-second
// limit in which the mothership must be rammed to win the battle. The design it shares with
// the ordinary levels' `BattleEat4Levels` lives in battle_eater.h; this class holds its fields
// and its differences.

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

class battleeat : public Component, public ScoredRound {
public:
    ComponentRef<TextLabel> Letters;       // score display
    float Increase = 0;                    // growth per "food"
    float Increase2 = 0;                   // growth per "food2"
    float IncreaseAlien = 0;               // growth per "alien"
    TemplateRef Spark;                     // at the orb on "food2"
    TemplateRef GameOverSpark;             // at the orb on an enemy or mothership contact
    ObjectRef FreezePlayer;                // carries "freezeGame"
    ComponentRef<SoundSource> tickSource;  // code-owned: the orb's own, taken at the start step
    ObjectRef redtext;                     // text shown with the red field
    ObjectRef redField;                    // the red field; expected to carry "orange2"
    ObjectRef redBoxGoal;                  // goal panel, shown until the red field opens
    ObjectRef FinalBattleScore;            // score panel, shown until the red field opens
    ObjectRef bluetext;                    // first boost visual of the final level's mover
    ObjectRef blueField;                   // second boost visual
    ObjectRef SuperDestroy;                // carries "SuperDestroy2"
    TemplateRef ShokWave;                  // at the orb when the super orb is eaten
    ComponentRef<CameraShake> cameraShake;
    ObjectRef YouLostControl;  // warnings after a debris hit
    ObjectRef ShakyText;
    ObjectRef ImageGO;                // game-over image
    std::int32_t CollisionCount = 0;  // code-owned: debris hits in this level
    ObjectRef PauseBtn;               // the pause button
    ObjectRef TripleMenu;             // end-of-round menu
    ObjectRef BattleWon;              // carries "battleWon"; shown when the mothership is beaten
    std::int32_t Score = 0;           // code-owned
    const float Max = eater_rules::kMaxScale;
    const float Min = eater_rules::kMinScale;

    static void describe(Schema<battleeat>& schema);

    // Whether the mothership was rammed while the enemies were frozen: the battle is won.
    bool battleWon() const { return battleWon_; }

    std::int32_t roundScore() const override { return Score; }
    bool roundOver() const override {
        return TripleMenu.isActive() || FreezePlayer.isActive() || battleWon();
    }

protected:
    void onStart() override;
    void onFrame() override;
    void onTriggerContact2D(SceneObject& other) override;

private:
    battle_eater::Parts parts();

    bool battleWon_ = false;  // the mothership was rammed while the enemies were frozen
};

}  // namespace orbivore
