/*
 * Copies a line with the round's score to the clipboard and briefly confirms it on a label. Share
 * takes the number from the score label, puts it into the message and starts ShowConfirmation,
 * which swaps the label's text, waits and restores it. The text to restore is captured once, in
 * onStart, so it is never a confirmation text left over from an earlier press.
 */
#include "frontend/share_score.h"

#include <cctype>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/schema.h"

namespace orbivore {

namespace {

constexpr std::string_view kScorePlaceholder = "{score}";

// The last run of digits in the text: "SCORE: 430" gives "430".
std::string_view lastNumber(std::string_view text) {
    // The cast matters because std::isdigit is undefined for negative values, which a plain char
    // can hold for non-ASCII text.
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::size_t end = text.size();
    while (end > 0 && !isDigit(text[end - 1]))
        --end;
    // Without a digit, end has reached 0, begin stays 0 too and the result is empty.
    std::size_t begin = end;
    while (begin > 0 && isDigit(text[begin - 1]))
        --begin;
    return text.substr(begin, end - begin);
}

}  // namespace

void ShareScore::describe(Schema<ShareScore>& schema) {
    schema.field("scoreLabel", &ShareScore::scoreLabel)
        .field("message", &ShareScore::message)
        .field("label", &ShareScore::label)
        .field("copiedText", &ShareScore::copiedText)
        .field("failedText", &ShareScore::failedText)
        .field("confirmationSeconds", &ShareScore::confirmationSeconds)
        .handler("Share", &ShareScore::Share);
}

std::string ShareScore::shareLine(std::string_view message, std::string_view scoreText) {
    const std::string_view score = lastNumber(scoreText);
    if (score.empty()) return {};
    std::string line(message);
    for (std::size_t at = line.find(kScorePlaceholder); at != std::string::npos;
         at = line.find(kScorePlaceholder, at + score.size()))
        line.replace(at, kScorePlaceholder.size(), score);
    return line;
}

void ShareScore::onStart() {
    if (const TextLabel* shown = label.get()) restingText_ = shown->text;
}

void ShareScore::onDisable() {
    // A menu hidden while it says "COPIED!" reads as it should when it is shown again.
    restoreLabel();
}

void ShareScore::Share() {
    const TextLabel* score = scoreLabel.get();
    const std::string line = score ? shareLine(message, score->text) : std::string();
    if (line.empty()) {
        log().warning("ShareScore on \"" + object().name() + "\" found no score to share" +
                      (score ? " in \"" + score->text + "\"" : std::string()) +
                      "; set its scoreLabel to the label that shows the round's score (\"SCORE: 430\").");
        return;
    }
    const bool copied = app().copyToClipboard(line);
    if (copied)
        log().info("Copied to the clipboard: " + line);
    else
        log().warning("The score could not be put on the clipboard; nothing was copied.");
    // An earlier confirmation must stop first, or its wait would end during the new one and
    // restore the label too soon.
    stopSequence(confirmation_);
    confirmation_ = startSequence(ShowConfirmation(copied ? copiedText : failedText));
}

// The text is taken by value because the coroutine can outlive the caller's string across its
// wait.
Sequence ShareScore::ShowConfirmation(std::string text) {
    if (TextLabel* shown = label.get()) shown->text = std::move(text);
    co_await waitRealSeconds(confirmationSeconds);
    restoreLabel();
}

void ShareScore::restoreLabel() {
    TextLabel* shown = label.get();
    // An empty restingText_ means that no text was captured, or that there was none, so the label
    // is left alone.
    if (shown && !restingText_.empty()) shown->text = restingText_;
}

}  // namespace orbivore
