#pragma once
// A share button for the end of a round: it copies a line with the round's score to the
// clipboard ("I scored 430 in Orbivore's Timer mode!") and its label says "COPIED!" for a
// moment. The score is read from the round's score label ("SCORE: 430"), so the button
// needs nothing from the mode that keeps the score.

#include <string>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/time.h"
#include "platform/widgets.h"

namespace orbivore {

class ShareScore : public Component {
public:
    ComponentRef<TextLabel> scoreLabel;  // the round's score: its last number is taken
    // The line copied; "{score}" is replaced by the score.
    std::string message = "I scored {score} in Orbivore!";
    ComponentRef<TextLabel> label;  // the button's own label, which says what happened
    std::string copiedText = "COPIED!";
    std::string failedText = "NOT COPIED";
    float confirmationSeconds = 1.5f;  // real time: the menu may stand at time scale 0

    static void describe(Schema<ShareScore>& schema);

    // Bound to the button.
    void Share();

    // The line for a score label's text, or "" when the text holds no number.
    static std::string shareLine(std::string_view message, std::string_view scoreText);

protected:
    void onStart() override;
    void onDisable() override;

private:
    Sequence ShowConfirmation(std::string text);
    void restoreLabel();

    std::string restingText_;  // the label's own text, shown again after the confirmation
    SequenceId confirmation_{};
};

}  // namespace orbivore
