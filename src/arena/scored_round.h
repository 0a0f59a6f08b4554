#pragma once
// What every mode's eater tells of its round: the score so far and whether the round is over
// (lost, out of time, cleared or won). Whatever pays for a round (the coins) asks this of the
// orb's eater without knowing which mode it plays.

#include <cstdint>

namespace orbivore {

class ScoredRound {
public:
    virtual std::int32_t roundScore() const = 0;
    virtual bool roundOver() const = 0;

protected:
    ScoredRound() = default;
    ScoredRound(const ScoredRound&) = default;
    ScoredRound& operator=(const ScoredRound&) = default;
    ~ScoredRound() = default;
};

}  // namespace orbivore
