/*
 * Captures how a round ended and puts the difference between two captures into words.
 * observeEndState combines what observeRun sees with the round's own scores and achievements, the
 * preferences and a digest of the active objects. describeDifferences goes through the fields and
 * joins its findings with semicolons, quoting both values for some and only naming the others.
 * Times and transforms are compared exactly, with no tolerance.
 */
#include "app/replay/end_state.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <bit>
#include <map>
#include <vector>

#include "app/replay/byte_codec.h"
#include "app/run_summary.h"

namespace orbivore::app {

namespace {

// Every active object's name, tag and local transform, by the bits of its floats, in
// creation order: a replay that moved anything anywhere differently ends with another one.
Sha256 worldDigest(const engine::World& world) {
    ByteWriter out;
    for (const SceneObject* object : world.objects()) {
        if (!object->activeInHierarchy()) continue;
        // Each text is written with its length, so name "ab" with tag "c" differs from "a" with
        // "bc".
        out.text(object->name());
        out.text(object->tag());
        const Transform& transform = object->transform();
        const Vec3 position = transform.localPosition();
        const Quat rotation = transform.localRotation();
        const Vec3 scale = transform.localScale();
        // The order of these floats is part of the digest: changing it would make every recorded
        // world digest differ. As bits are written, 0.0 and -0.0 count as different.
        for (float value : {position.x, position.y, position.z, rotation.w, rotation.x, rotation.y,
                            rotation.z, scale.x, scale.y, scale.z})
            out.float32(value);
    }
    return sha256(out.bytes());
}

// The best score submitted to each leaderboard: what a round leaves on it.
std::string bestScoresText(const std::vector<std::pair<std::string, std::int64_t>>& scores) {
    // Sorted by leaderboard, so the order of submission does not show in the text. Scores of 300,
    // 430 and 410 on one board leave 430.
    std::map<std::string, std::int64_t> best;
    for (const auto& [leaderboard, score] : scores) {
        const auto [place, first] = best.try_emplace(leaderboard, score);
        if (!first) place->second = std::max(place->second, score);
    }
    if (best.empty()) return "none";
    std::vector<std::string> parts;
    for (const auto& [leaderboard, score] : best)
        parts.push_back(fmt::format("{} {}", leaderboard, score));
    return fmt::format("{}", fmt::join(parts, ", "));
}

// "none" keeps an empty list visible in a message that quotes both sides.
template <class List>
std::string listText(const List& list) {
    return list.empty() ? std::string("none") : fmt::format("{}", fmt::join(list, ", "));
}

}  // namespace

EndState observeEndState(const engine::World& world, const Clock& clock, const PreferenceStore& prefs,
                         const engine::OfflineGameServices::RoundPlay& play) {
    RunSummary seen = observeRun(world, clock);
    EndState end;
    end.scene = std::move(seen.scene);
    end.frames = seen.frames;
    end.gameTime = seen.gameTime;
    end.realTime = seen.realTime;
    end.signals = std::move(seen.signals);
    end.labels = std::move(seen.labels);
    end.objects = std::move(seen.objects);
    end.scores = play.scores;
    end.achievements = play.achievements;
    end.prefs = prefs.entries();
    // Sorted so that two stores with the same entries compare equal whatever order they list them
    // in.
    std::sort(
        end.prefs.begin(), end.prefs.end(),
        [](const PreferenceEntry& left, const PreferenceEntry& right) { return left.first < right.first; });
    end.world = worldDigest(world);
    return end;
}

std::string describeDifferences(const EndState& recorded, const EndState& replayed) {
    std::vector<std::string> differences;
    const auto differ = [&](bool different, std::string what, const std::string& was,
                            const std::string& now) {
        if (different) differences.push_back(fmt::format("{}: recorded {}, replayed {}", what, was, now));
    };
    const std::string recordedBest = bestScoresText(recorded.scores);
    const std::string replayedBest = bestScoresText(replayed.scores);
    differ(recordedBest != replayedBest, "the best scores submitted", recordedBest, replayedBest);
    // Equal bests can hide different submissions: 300 then 430 ends like 430 alone. This is left
    // out when the bests differ, as that has been reported above.
    if (recordedBest == replayedBest && recorded.scores != replayed.scores)
        differences.push_back("the scores submitted on the way differ");
    differ(recorded.scene != replayed.scene, "the scene", recorded.scene, replayed.scene);
    differ(recorded.signals != replayed.signals, "the signals", listText(recorded.signals),
           listText(replayed.signals));
    differ(recorded.achievements != replayed.achievements, "the achievements",
           listText(recorded.achievements), listText(replayed.achievements));
    differ(recorded.frames != replayed.frames, "the frames", std::to_string(recorded.frames),
           std::to_string(replayed.frames));
    // Labels are paired by position, up to the end of the shorter list. A pair with different
    // names is passed over, and the break quotes only the first changed text.
    for (std::size_t i = 0; i < std::min(recorded.labels.size(), replayed.labels.size()); ++i) {
        const auto& [name, text] = recorded.labels[i];
        if (name == replayed.labels[i].first && text != replayed.labels[i].second) {
            differences.push_back(fmt::format("label {}: recorded \"{}\", replayed \"{}\"", name, text,
                                              replayed.labels[i].second));
            break;
        }
    }
    // Covers what the loop cannot quote, such as an extra label or another name, but only when
    // nothing has been found so far.
    if (differences.empty() && recorded.labels != replayed.labels) differences.push_back("the labels differ");
    if (recorded.objects != replayed.objects) differences.push_back("the objects differ");
    if (recorded.prefs != replayed.prefs) differences.push_back("the stored preferences differ");
    if (recorded.gameTime != replayed.gameTime || recorded.realTime != replayed.realTime)
        differences.push_back("the clock differs");
    // A digest cannot tell which object differs, so this finding names none.
    if (recorded.world != replayed.world) differences.push_back("the objects are not where they were");
    // No findings join to an empty text, which means the states are equal. A field added to
    // EndState needs its own check above, or a difference in it alone would read as equality.
    return fmt::format("{}", fmt::join(differences, "; "));
}

}  // namespace orbivore::app
