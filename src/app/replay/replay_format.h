#pragma once
// The replay file: its writer and its reader (the layout is in docs/replays.md).
//
// The reader is a function from bytes to a Result: it reads whatever it is given without
// reading past it, allocating more than the bytes can stand for or trusting a count, and a
// file it cannot read gives a message naming the file, the byte and what was wrong.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "app/replay/byte_codec.h"
#include "app/replay/replay.h"
#include "engine/result.h"

namespace orbivore::app {

// The first bytes of every replay: `head -1` on one says what it is.
inline constexpr std::string_view kReplayMagic = "ORBIVORE REPLAY\n";
inline constexpr std::string_view kReplayExtension = ".orbivore-replay";
// A replay holds at most this many frames (77 hours at 60 per second): enough for any
// session, and a bound on what a damaged or hostile file can make a verifier run.
inline constexpr std::uint64_t kMostReplayFrames = std::uint64_t{1} << 24;

// The frames of a session, encoded as they come. Frames with nothing in them but their
// length are counted in runs; the pointer is written as a move from where it was.
class FrameEncoder {
public:
    explicit FrameEncoder(Vec2 screenSize) : screenSize_(screenSize) {}

    // `count` times in a row.
    void add(const RecordedFrame& frame, std::uint64_t count = 1);
    // The frame section so far, the frame still being added included. The encoder goes on
    // as it was.
    std::string bytes() const;

private:
    void addOne(const RecordedFrame& frame);
    void flushRun();
    void name(const std::string& text);

    ByteWriter out_;
    std::map<std::string, std::uint64_t, std::less<>> names_;
    Vec2 pointer_{0, 0};
    float frameTime_ = 0;
    Vec2 screenSize_;
    std::uint64_t emptyRun_ = 0;
};

// The versions at the front of a file, which every format keeps in place.
struct ReplayVersions {
    std::uint32_t format = 0;
    std::uint32_t simulation = 0;
    std::string build;
};
engine::Result<ReplayVersions> readReplayVersions(std::string_view bytes, std::string_view fileName);

std::string encodeReplay(const Replay& replay);
// The same file from parts, with the frame section already encoded (FrameEncoder::bytes).
std::string composeReplay(const ReplayHeader& header, const StartState& start, const RoundInfo& round,
                          std::string_view frameSection, const EndState& end, const Sha256& endDigest);
// `fileName` only names the file in messages.
engine::Result<Replay> decodeReplay(std::string_view bytes, std::string_view fileName);

// The end state as the digest sees it: every field, in a fixed order.
std::string encodeEndState(const EndState& end);
Sha256 endStateDigest(const EndState& end);

}  // namespace orbivore::app
