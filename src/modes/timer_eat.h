#pragma once
// The eater on the player's orb in the Timer scene. It turns contacts into growth and score,
// keeps the Timer record, unlocks the Timer achievements and opens the bonus-time spawners at
// score milestones, raises the bonus-time signals, credits the rewarded bonus, runs the
// debris-clearing wave, loses the round when the orb grows too big or hits debris twice,
// and shows the end-of-round menu once the clock runs out.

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

class TimerEat : public Component, public ScoredRound {
public:
    ComponentRef<TextLabel> Letters;     // running score
    float Increase = 0;                  // growth per "food2"
    float IncreaseAlien = 0;             // growth per "food"
    ComponentRef<TextLabel> VetraScore;  // the Timer record
    ObjectRef newHighscore;              // new-record effect, shown when eating sets a record
    ObjectRef newHighscore2;             // new-record marker, shown on every new record
    ObjectRef hola;                      // carries "hola": bonus time of "food4"
    ObjectRef hola2;                     // carries "hola2": bonus time of "food5"
    ObjectRef warning;                   // size warning
    TemplateRef Spark;
    TemplateRef GameOverSpark;
    ObjectRef FreezePlayer;  // carries "freezeGame"
    ObjectRef LookFOR;       // hint while a "food4" is in play
    ObjectRef LookFOR2;      // hint while a "food5" is in play
    ObjectRef pausebutton;
    ObjectRef SuperDestroy;  // carries "SuperDestroy2"
    TemplateRef ShokWave;
    ComponentRef<SoundSource> tickSource;  // internal: the orb's own, taken at the start step
    std::int32_t Kelmo = 0;                // internal: running score
    ComponentRef<CameraShake> cameraShake;
    ObjectRef YouLostControl;
    ObjectRef ShakyText;
    std::int32_t CollisionCount = 0;  // internal: harmful debris hits so far
    ObjectRef ImageGO;                // game-over image
    TemplateRef Explosionfire;        // spawned every frame while the orb is too big
    ObjectRef TripleMenu;             // end-of-round menu
    ObjectRef plus100Pts;             // carries "plus100Pts", raised by the rewarded video
    ObjectRef ResetTable;             // confirmation panel for deleting the record
    ObjectRef SpawnerBonusTime;
    ObjectRef SpawnerBonusTime2;
    const float Max = eater_rules::kMaxScale;  // internal constant
    const float Min = eater_rules::kMinScale;  // internal constant

    static void describe(Schema<TimerEat>& schema);

    // Record-reset buttons of the end-of-round menu: Reset2 opens the confirmation panel,
    // Reset confirms, Reset3 cancels.
    void Reset();
    void Reset2();
    void Reset3();

    std::int32_t roundScore() const override { return Kelmo; }
    bool roundOver() const override { return TripleMenu.isActive() || FreezePlayer.isActive(); }

protected:
    void onStart() override;
    void onFrame() override;
    void onTriggerContact2D(SceneObject& other) override;

private:
    Sequence TimeSuspend2();
    void loseRound();
    void eatScoringFood(SceneObject& food);
    void reachMilestone();
    void debrisHit();
    void raiseBonusTime(SceneObject& pickup, const ObjectRef& signal);
    eater_rules::ScoreBoard scoreBoard();
};

}  // namespace orbivore
