// Replays (docs/replays.md), read as --replay and --verify read them: the input is a
// replay file's bytes. A file that reads is written again and must read back to the same
// bytes; one of a short session is then verified, which plays it back on the real content
// (headless, its start state in a scratch folder) unless it is refused first.
//
// Whatever the file holds: a replay, or a message naming the file; a verdict with a message
// unless the round was reproduced; never a crash, a hang or a leak. Seeded with replays
// of real rounds recorded against this content, most mutations keep the content's digest,
// so their frames are played back.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "app/replay/content_digest.h"
#include "app/replay/replay_format.h"
#include "app/replay_playback.h"
#include "fuzz_support.h"

namespace {

using namespace orbivore;

constexpr std::string_view kFileName = "fuzz.replay";
// Longer sessions are read but not played: a play of thousands of frames takes seconds.
constexpr std::uint64_t kMostFramesPlayed = 1200;

std::uint64_t framesOf(const app::Replay& replay) {
    std::uint64_t total = 0;
    for (const app::FrameRun& run : replay.frames)
        total = run.count > std::numeric_limits<std::uint64_t>::max() - total
                    ? std::numeric_limits<std::uint64_t>::max()
                    : total + run.count;
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const app::Sha256 content = app::contentDigest(ORBIVORE_CONTENT_DIR);
    const std::string_view bytes = fuzz::textOf(data, size);

    static_cast<void>(app::readReplayVersions(bytes, kFileName));
    engine::Result<app::Replay> read = app::decodeReplay(bytes, kFileName);
    if (!read) {
        fuzz::require(read.error().find(kFileName) != std::string::npos, "a replay's message names the file",
                      read.error());
        return 0;
    }
    const std::string written = app::encodeReplay(read.value());
    engine::Result<app::Replay> again = app::decodeReplay(written, kFileName);
    fuzz::require(again.ok(), "a replay written again reads", again.ok() ? "" : again.error());
    fuzz::require(app::encodeReplay(again.value()) == written, "a replay written again reads back the same");
    if (framesOf(read.value()) > kMostFramesPlayed) return 0;

    app::PlaybackSetup setup;
    setup.contentFolder = ORBIVORE_CONTENT_DIR;
    setup.logEcho = engine::FileLog::Echo::Silent;
    const app::Verdict verdict = app::verifyReplay(bytes, kFileName, setup, content);
    fuzz::require(verdict.kind == app::Verdict::Kind::Reproduced || !verdict.message.empty(),
                  "a replay that does not reproduce its round says why");
    return 0;
}
