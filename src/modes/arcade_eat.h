#pragma once
// The eater on the player's orb in the Relax scene. The round is about clearing the debris
// field: while boosted ("BLUE") the orb rams rocks, and an on-screen counter shows how many
// are left; the half-cleared hint comes at 15 left, and the cleared field gives 500 points.
// Food scores (the scene picks the scoring tag) and grows the orb; the score trap
// "food6bleu" empties the running score but never the record. Unboosted, the first rock
// that hits the orb shakes the camera and the second loses the round, as does growing too
// big. It keeps the Relax record and shows the end-of-round menu once the round is over
// ("timesup").
//
// What it shares with the Timer eater (size limits, losses, the debris hit, points and the
// record, the rewarded bonus, the reset buttons) lives in arena/eater_rules.h.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "arena/eater_rules.h"
#include "arena/scored_round.h"
#include "platform/audio.h"
#include "platform/camera_shake.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"
#include "platform/widgets.h"

namespace orbivore {

class arcadeeat : public Component, public ScoredRound {
public:
    std::string Tag;                        // the contact tag that scores 10 and grows the orb
    ComponentRef<TextLabel> Letters;        // running score
    float Increase = 0;                     // growth per scoring contact
    float IncreaseAlien = 0;                // growth per "food"
    ObjectRef resetBtn;                     // the record's reset button, shown once the round is over
    ComponentRef<TextLabel> BestScore;      // the Relax record
    ComponentRef<TextLabel> AsteroidsLeft;  // "ASTEROIDS LEFT: " and the rocks in play
    ObjectRef newHighscoreAnim;             // new-record effect, shown when eating sets a record
    ObjectRef newHighscore2;                // new-record marker, shown on every new record
    ObjectRef warning;                      // size warning
    TemplateRef Spark;
    ObjectRef ohno;  // shown when the score trap empties the score
    ObjectRef pausebutton;
    ComponentRef<SoundSource> tickSource;  // internal: the orb's own, taken at the start step
    std::int32_t Score = 0;                // internal: running score
    // Internal: rocks left, as last written on the counter. It starts at 30 and follows the
    // rocks actually in play once the field is laid.
    std::int32_t AsteroidsCount = 30;
    ComponentRef<CameraShake> cameraShake;
    ObjectRef YouLostControl;
    ObjectRef ShakyText;
    std::int32_t CollisionCount = 0;  // internal: harmful debris hits so far
    ObjectRef ImageGO;                // game-over image, also shown once the round is over
    TemplateRef Explosionfire;        // spawned every frame while the orb is too big
    ObjectRef TripleMenu;             // end-of-round menu
    ObjectRef plus100Pts;             // carries "plus100Pts", raised by the rewarded video
    ObjectRef RelaxTimer;             // the round's clock display, hidden once the round is over
    ObjectRef Asteroidleft;           // the counter's display group
    TemplateRef GameOverSpark;
    ObjectRef FreezePlayer;                    // carries "freezeGame"
    ObjectRef ResetTable;                      // confirmation panel for deleting the record
    ObjectRef AllDebrisGone;                   // carries "AllDebrisGone"
    ObjectRef fiveHdrdpts;                     // the 500-point notice
    ObjectRef Halfleft;                        // hint once 15 or fewer rocks are left
    const float Max = eater_rules::kMaxScale;  // internal constant
    const float Min = eater_rules::kMinScale;  // internal constant

    static void describe(Schema<arcadeeat>& schema);

    // Record-reset buttons of the end-of-round menu: Reset2 opens the confirmation panel,
    // Reset confirms, Reset3 cancels.
    void Reset();
    void Reset2();
    void Reset3();

    std::int32_t roundScore() const override { return Score; }
    bool roundOver() const override { return TripleMenu.isActive() || FreezePlayer.isActive(); }

protected:
    void onStart() override;
    void onFrame() override;
    void onTriggerContact2D(SceneObject& other) override;

private:
    Sequence TimeSuspend2();
    void loseRound();
    eater_rules::ScoreBoard scoreBoard();
    void eatScoringFood(SceneObject& food);
    void ramDebris();
    void springScoreTrap(SceneObject& trap);
    bool fieldLaid();
    void showAsteroidsLeft();

    // Whether the debris field has been laid, and what the frame step before saw of it.
    bool fieldLaid_ = false;
    std::optional<std::size_t> debrisAtLastStep_;
    bool timeRanAtLastStep_ = false;
    // A boosted ram since the last frame step: the counter is written once the rammed rock
    // has gone, whichever side of the contact ran first.
    bool rammedSinceLastStep_ = false;
};

}  // namespace orbivore
