/*
 * Turns a replay into bytes and back. The sections follow one another without tags: header, start
 * state, round, frames, end state and digest, so the reading and writing functions must take the
 * same fields in the same order. FrameEncoder packs frames as they are added and ReplayDecoder
 * unpacks them; both carry the last frame time, the last pointer position and a growing table of
 * names from frame to frame, and these must advance in step. The decoder notes a failure in its
 * reader and goes on to the next check of failed(), so values read after a failure are thrown away
 * with the replay.
 */
#include "app/replay/replay_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace orbivore::app {

namespace {

using engine::Error;
using engine::Result;

// What a frame record holds besides its flags byte; a flags byte of 0 starts a run of
// frames with nothing in them but the frame time they keep.
enum FrameFlag : std::uint8_t {
    // These bits say which parts follow the flags byte, not their order: the frame time comes
    // first, then the screen size, then the pointer, and from there on the order of the bits. The
    // values are stored in files, so changing one changes the format.
    kPointer = 1 << 0,
    kKeys = 1 << 1,
    kButtons = 1 << 2,
    kAxes = 1 << 3,
    kClicks = 1 << 4,
    kFrameTime = 1 << 5,
    kScreenSize = 1 << 6,
    // The last free bit of the byte; another kind of content would need a wider flags field.
    kWallClock = 1 << 7,
};

// Pointer moves in whole pixels, the usual kind, are written as two small deltas; any other
// position as its two floats. Below 2^24 every whole number is exact in a float.
constexpr float kWholePixelReach = 16777216.0f;
// Odd on purpose: the first number of a whole-pixel move is shifted left by one and so is even,
// which lets one varint tell the two kinds apart.
constexpr std::uint64_t kExactPointer = 1;

// The numbers are written to the file, so an existing kind must keep its own.
enum class PreferenceKind : std::uint8_t { Int = 0, Float = 1, Text = 2 };

// Whole pixels within reach, and not -0, whose sign a delta would lose.
bool wholePixel(float value) {
    // Both zeros compare equal to 0, so the sign has to be asked for separately; -0 then goes out
    // as an exact float.
    if (value == 0) return !std::signbit(value);
    // NaN fails the first comparison and infinity exceeds the reach, so neither gets to the
    // integer casts in addOne.
    return std::fabs(value) <= kWholePixelReach && std::floor(value) == value;
}

// A build version read from a file goes into messages: only printable ASCII of it.
std::string printable(std::string_view text) {
    // Cut to 40 characters, with "?" for the rest of the byte values, so a damaged file cannot
    // fill a message or put control characters into it.
    std::string shown;
    for (char c : text.substr(0, 40))
        shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    return shown.empty() ? std::string("(unnamed)") : shown;
}

bool emptyInput(const engine::InputFrame& input) {
    // Naming every member: a new member of InputFrame stops the build here until the
    // replay format writes it (and kReplayFormatVersion is bumped).
    const auto& [pointer, keysPressed, keysReleased, buttonsPressed, buttonsReleased, axes, clicks] = input;
    // A pointer that is present counts as input even if it has not moved. The frame time, screen
    // size and clock readings are not part of InputFrame, so callers test those themselves.
    return !pointer && keysPressed.empty() && keysReleased.empty() && buttonsPressed.empty() &&
           buttonsReleased.empty() && axes.empty() && clicks.empty();
}

std::int64_t millisecondsOf(engine::WallTime time) {
    // The cast drops what is finer than a millisecond, so a time read back can be slightly off
    // from the one that was stored.
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

engine::WallTime timeOf(std::int64_t milliseconds) {
    // The clock may count in finer ticks, and the conversion multiplies; the value must already be
    // bounded, which ReplayDecoder::milliseconds sees to.
    return engine::WallTime(std::chrono::milliseconds(milliseconds));
}

// Writes key, kind, then value; the kind tells readPreference how to read the bytes after it.
void writePreference(ByteWriter& out, const PreferenceEntry& entry) {
    out.text(entry.first);
    if (const auto* number = std::get_if<std::int32_t>(&entry.second)) {
        out.byte(static_cast<std::uint8_t>(PreferenceKind::Int));
        out.signedVarint(*number);
    } else if (const auto* real = std::get_if<float>(&entry.second)) {
        out.byte(static_cast<std::uint8_t>(PreferenceKind::Float));
        out.float32(*real);
    } else {
        out.byte(static_cast<std::uint8_t>(PreferenceKind::Text));
        // What is neither an int nor a float must be text here: another type in the variant would
        // make std::get throw until it has a branch of its own.
        out.text(std::get<std::string>(entry.second));
    }
}

PreferenceEntry readPreference(ByteReader& in) {
    PreferenceEntry entry;
    entry.first = in.text("a preference's key");
    const std::uint8_t kind = in.byte("a preference's kind");
    switch (kind) {
        case static_cast<std::uint8_t>(PreferenceKind::Int): {
            const std::int64_t value = in.signedVarint("a whole-number preference");
            // Compared at 64 bits, before the cast could wrap a large value into a valid one. The
            // entry is still filled after a failure, but decode then gives no replay.
            if (value < INT32_MIN || value > INT32_MAX) in.fail("a whole-number preference is out of range");
            entry.second = static_cast<std::int32_t>(value);
            break;
        }
        case static_cast<std::uint8_t>(PreferenceKind::Float):
            entry.second = in.float32("a real preference");
            break;
        case static_cast<std::uint8_t>(PreferenceKind::Text):
            entry.second = in.text("a text preference");
            break;
        default:
            // The length of an unknown kind's value cannot be told, so nothing after it could be
            // read in the right place.
            in.fail(fmt::format("a preference is of kind {}, which is none of 0, 1, 2", kind));
    }
    return entry;
}

void writePreferences(ByteWriter& out, const std::vector<PreferenceEntry>& prefs) {
    out.varint(prefs.size());
    for (const PreferenceEntry& entry : prefs)
        writePreference(out, entry);
}

std::vector<PreferenceEntry> readPreferences(ByteReader& in) {
    std::vector<PreferenceEntry> prefs;
    // The test of failed() ends the loop at the first bad entry, however large the count in the
    // file was.
    for (std::uint64_t n = in.count("the number of preferences", 2); n > 0 && !in.failed(); --n)
        prefs.push_back(readPreference(in));
    return prefs;
}

void writeHeader(ByteWriter& out, const ReplayHeader& header) {
    out.raw(kReplayMagic);
    out.varint(header.formatVersion);
    out.varint(header.simulationVersion);
    out.text(header.buildVersion);
    // versions() reads back what is written above this line and header() the rest. Fields may be
    // added or moved only from here on, together with a new format version.
    out.digest(header.contentDigest);
    out.varint(header.seed);
    out.text(header.firstScene);
    out.float32(header.screenSize.x);
    out.float32(header.screenSize.y);
    out.byte(header.fullscreen ? 1 : 0);
    out.signedVarint(header.sessionStartMs);
    out.float64(header.ads.fillRate);
    out.float64(header.ads.failureRate);
    out.float64(header.ads.loadDelay);
    out.byte(static_cast<std::uint8_t>(header.ads.viewer));
}

// Writes what was stored before the session's first frame: preferences, data files, scores,
// achievements and clock readings, each list after its length. ReplayDecoder::start is its mirror.
void writeStart(ByteWriter& out, const StartState& start) {
    writePreferences(out, start.prefs);
    out.varint(start.files.size());
    for (const auto& [name, text] : start.files) {
        out.text(name);
        out.text(text);
    }
    out.varint(start.scores.size());
    for (const engine::StoredScore& score : start.scores) {
        out.text(score.leaderboard);
        out.signedVarint(score.score);
        out.signedVarint(millisecondsOf(score.submitted));
        // The round is optional, and the flag byte says whether its number follows.
        out.byte(score.round ? 1 : 0);
        if (score.round) out.signedVarint(*score.round);
    }
    out.varint(start.achievements.size());
    for (const engine::StoredAchievement& achievement : start.achievements) {
        out.text(achievement.achievement);
        out.signedVarint(millisecondsOf(achievement.unlocked));
    }
    out.varint(start.wallClock.size());
    for (std::int64_t reading : start.wallClock)
        out.signedVarint(reading);
}

void writeRound(ByteWriter& out, const RoundInfo& round) {
    out.varint(round.number);
    out.text(round.scene);
    out.varint(round.firstFrame);
    // This number is also the length of the frame section: the decoder reads frames until it has
    // counted this many, so the section must hold exactly the frames from 1 to lastFrame.
    out.varint(round.lastFrame);
}

// Serves both the file and endStateDigest, so a change to the fields or their order here also
// changes the digest of the same end state.
void writeEnd(ByteWriter& out, const EndState& end) {
    out.text(end.scene);
    out.varint(end.frames);
    out.float64(end.gameTime);
    out.float64(end.realTime);
    out.varint(end.signals.size());
    for (const std::string& signal : end.signals)
        out.text(signal);
    out.varint(end.labels.size());
    for (const auto& [name, text] : end.labels) {
        out.text(name);
        out.text(text);
    }
    out.varint(end.objects.size());
    for (const auto& [name, count] : end.objects) {
        out.text(name);
        out.signedVarint(count);
    }
    out.varint(end.scores.size());
    for (const auto& [leaderboard, score] : end.scores) {
        out.text(leaderboard);
        out.signedVarint(score);
    }
    out.varint(end.achievements.size());
    for (const std::string& achievement : end.achievements)
        out.text(achievement);
    writePreferences(out, end.prefs);
    out.digest(end.world);
}

// ---------------------------------------------------------------------------------------
// Reading

// Reads what the writer above wrote, section by section, into one replay.
class ReplayDecoder {
public:
    // The file name is kept as a view, so its text must outlive the decoder. One decoder reads one
    // replay, since its position, names and last values are not reset.
    ReplayDecoder(std::string_view bytes, std::string_view fileName) : in_(bytes), fileName_(fileName) {}

    Result<Replay> decode();
    // Only the magic and the versions, which every format keeps in place.
    void versions(ReplayHeader& header);
    bool failed() const { return in_.failed(); }
    Error damaged() const {
        // Set only by a wrong byte in the magic. A file too short to hold the magic is reported as
        // damaged instead.
        if (notAReplay_) {
            return Error{fmt::format("{} is not a replay of this game: it does not start with \"{}\".",
                                     fileName_, kReplayMagic.substr(0, kReplayMagic.size() - 1))};
        }
        return Error{fmt::format("{} is damaged ({}); it cannot be played back.", fileName_, in_.problem())};
    }

private:
    void header(ReplayHeader& header);
    void start(StartState& start);
    void round(RoundInfo& round);
    void frames(std::vector<FrameRun>& frames, std::uint64_t total);
    RecordedFrame frame(std::uint8_t flags);
    std::string name(std::string_view what);
    std::int64_t milliseconds(std::string_view what);
    engine::WallTime time(std::string_view what);
    float finite(std::string_view what);
    void end(EndState& end);

    ByteReader in_;
    std::string_view fileName_;
    // Names in order of first use, shared by buttons, axes and clicks; a name's index here must
    // equal the one FrameEncoder gave it.
    std::vector<std::string> names_;
    // The last pointer position, from which a whole-pixel move is measured; frames without a
    // pointer leave it alone.
    Vec2 pointer_{0, 0};
    // The last frame time read, which holds for following frames until a record brings a new one.
    float frameTime_ = 0;
    bool notAReplay_ = false;
};

// Takes up right after versions(), which must have run first and leaves the reader at the content
// digest.
void ReplayDecoder::header(ReplayHeader& header) {
    header.contentDigest = in_.digest("the content digest");
    header.seed = in_.varint("the seed");
    header.firstScene = in_.text("the first scene");
    header.screenSize.x = finite("the screen's width");
    header.screenSize.y = finite("the screen's height");
    header.fullscreen = in_.byte("the fullscreen flag") != 0;
    header.sessionStartMs = milliseconds("the session's start time");
    header.ads.fillRate = in_.float64("the ads' fill rate");
    header.ads.failureRate = in_.float64("the ads' failure rate");
    header.ads.loadDelay = in_.float64("the ads' load delay");
    const auto isShare = [](double value) { return value >= 0 && value <= 1; };
    // Ranges are judged only if the reads themselves went well. The tests are written as what must
    // hold and then negated, so NaN, which fails every comparison, is refused too.
    if (!in_.failed() && !(isShare(header.ads.fillRate) && isShare(header.ads.failureRate) &&
                           header.ads.loadDelay >= 0 && header.ads.loadDelay <= 60))
        in_.fail("the ads' fill and failure rates must lie from 0 to 1 and their delay from 0 to 60 s");
    const std::uint8_t viewer = in_.byte("the ads' viewer");
    // CloseEarly has to be the enum's highest value for this bound to be right; a viewer added
    // after it needs the bound moved.
    if (viewer > static_cast<std::uint8_t>(engine::AdViewer::CloseEarly))
        in_.fail(fmt::format("the ads' viewer is {}, which this build does not know", viewer));
    header.ads.viewer = static_cast<engine::AdViewer>(viewer);
}

void ReplayDecoder::start(StartState& start) {
    start.prefs = readPreferences(in_);
    for (std::uint64_t n = in_.count("the number of data files", 2); n > 0 && !in_.failed(); --n) {
        // Name and text are read in two statements because the arguments of one call may be
        // evaluated in either order.
        std::string name = in_.text("a data file's name");
        std::string text = in_.text("a data file's text");
        start.files.emplace_back(std::move(name), std::move(text));
    }
    for (std::uint64_t n = in_.count("the number of kept scores", 4); n > 0 && !in_.failed(); --n) {
        engine::StoredScore score;
        score.leaderboard = in_.text("a kept score's leaderboard");
        score.score = in_.signedVarint("a kept score");
        score.submitted = time("a kept score's time");
        // A number follows only after a flag other than 0; otherwise the score stays without a
        // round.
        if (in_.byte("a kept score's round flag") != 0)
            score.round = in_.signedVarint("a kept score's round");
        start.scores.push_back(std::move(score));
    }
    for (std::uint64_t n = in_.count("the number of kept achievements", 2); n > 0 && !in_.failed(); --n) {
        engine::StoredAchievement achievement;
        achievement.achievement = in_.text("a kept achievement");
        achievement.unlocked = time("a kept achievement's time");
        start.achievements.push_back(std::move(achievement));
    }
    for (std::uint64_t n = in_.count("the number of start-up clock readings"); n > 0 && !in_.failed(); --n)
        start.wallClock.push_back(milliseconds("a start-up clock reading"));
}

void ReplayDecoder::round(RoundInfo& round) {
    // Kept at 64 bits for the check below: cut to 32 bits first, 4294967297 would pass as round 1.
    const std::uint64_t number = in_.varint("the round's number");
    round.number = static_cast<std::uint32_t>(number);
    round.scene = in_.text("the round's scene");
    round.firstFrame = in_.varint("the round's first frame");
    round.lastFrame = in_.varint("the round's last frame");
    if (in_.failed()) return;
    if (number == 0 || number > UINT32_MAX) in_.fail(fmt::format("the round's number is {}", number));
    // Bounds the number of frames that decode asks frames() for, and keeps the lastFrame + 1 below
    // from wrapping in a replay that is accepted.
    if (round.lastFrame > kMostReplayFrames) {
        in_.fail(fmt::format("the round ends at frame {}, past the {} frames a replay may hold",
                             round.lastFrame, kMostReplayFrames));
    }
    // Frames count from 1. A first frame one past the last is allowed and means a round without
    // frames: 11 to 10 passes, 12 to 10 does not.
    if (round.firstFrame == 0 || round.firstFrame > round.lastFrame + 1)
        in_.fail(fmt::format("the round runs from frame {} to frame {}", round.firstFrame, round.lastFrame));
}

std::int64_t ReplayDecoder::milliseconds(std::string_view what) {
    // Far beyond any real date, and well inside what the clock's ticks can hold.
    constexpr std::int64_t kReach = std::int64_t{1} << 42;
    const std::int64_t value = in_.signedVarint(what);
    // 2^42 ms is about 139 years to either side of the epoch. In nanosecond ticks that is about
    // 4.4e18, below the 9.2e18 that a signed 64-bit count holds.
    if (value > kReach || value < -kReach) {
        in_.fail(fmt::format("{} is {} ms away, farther than any time this game keeps", what, value));
        // Zero instead of the value read, so that time() does not overflow when it converts the
        // result.
        return 0;
    }
    return value;
}

engine::WallTime ReplayDecoder::time(std::string_view what) {
    return timeOf(milliseconds(what));
}

// Reads a float and fails on NaN or infinity. The value is returned even then, so callers that
// test a range should write the test so that NaN fails it.
float ReplayDecoder::finite(std::string_view what) {
    const float value = in_.float32(what);
    if (!std::isfinite(value)) in_.fail(fmt::format("{} is not a finite number", what));
    return value;
}

// Resolves a name by its index. An index equal to the table's size announces a new name, whose
// text follows: "fire", "jump", "fire" is stored as 0 with its text, 1 with its text, then 0
// alone. Returns a copy, since a later name may move the table's strings.
std::string ReplayDecoder::name(std::string_view what) {
    const std::uint64_t index = in_.varint(what);
    if (in_.failed()) return {};
    if (index == names_.size()) {
        names_.push_back(in_.text(what));
        return names_.back();
    }
    // Names are numbered without gaps, so a larger index cannot come from the encoder.
    if (index > names_.size()) {
        in_.fail(fmt::format("{} refers to name {} of the {} named so far", what, index, names_.size()));
        return {};
    }
    return names_[index];
}

// Reads one frame whose flags byte is not 0. The parts must be taken in the order in which
// FrameEncoder::addOne writes them, since only the flags say what is there.
RecordedFrame ReplayDecoder::frame(std::uint8_t flags) {
    RecordedFrame frame;
    engine::InputFrame& input = frame.input;
    if (flags & kFrameTime) {
        frameTime_ = finite("a frame's time");
        // Negated rather than written as two failing cases, so NaN is caught here as well.
        if (!(frameTime_ >= 0 && frameTime_ <= 1)) in_.fail("a frame's time is outside 0 to 1 s");
    }
    // Set with or without a new time in the record, so a decoded frame carries its own time and
    // does not depend on its neighbours.
    frame.deltaTime = frameTime_;
    if (flags & kScreenSize) {
        const float width = finite("the screen's width");
        const float height = finite("the screen's height");
        if (!(width > 0 && height > 0)) in_.fail("the screen's size is not positive");
        frame.screenSize = Vec2(width, height);
    }
    if (flags & kPointer) {
        const std::uint64_t kind = in_.varint("a pointer move");
        // An exact position replaces the old one outright, so no delta is involved.
        if (kind == kExactPointer) {
            pointer_.x = finite("the pointer's x");
            pointer_.y = finite("the pointer's y");
        } else if (kind % 2 == 0) {
            // Undoes both shifts of the encoder at once: bit 0 is the kind, bit 1 the sign, the
            // rest the size. For 10 that is 2 ^ -1 = -3; for 12 it is 3 ^ 0 = 3.
            const auto dx =
                static_cast<std::int64_t>(kind >> 2) ^ -static_cast<std::int64_t>((kind >> 1) & 1);
            const std::int64_t dy = in_.signedVarint("a pointer move");
            // The last position may have a fraction from an exact move, so both sides measure from
            // its floor: from 10.5 to 12 is a delta of 2. The sum is made in double because a
            // delta from a damaged file can be huge, and adding integers could overflow.
            const double x = std::floor(pointer_.x) + static_cast<double>(dx);
            const double y = std::floor(pointer_.y) + static_cast<double>(dy);
            if (std::fabs(x) > kWholePixelReach || std::fabs(y) > kWholePixelReach)
                in_.fail("a pointer move goes past the reach of whole pixels");
            pointer_ = Vec2(static_cast<float>(x), static_cast<float>(y));
        } else {
            in_.fail(fmt::format("a pointer move is of kind {}", kind));
        }
        // The frame gets the absolute position; deltas exist only in the file.
        input.pointer = pointer_;
    }
    const auto codes = [&](std::vector<int>& into, std::string_view what) {
        for (std::uint64_t n = in_.count(what); n > 0 && !in_.failed(); --n) {
            const std::uint64_t code = in_.varint(what);
            // Checked before the cast, as a larger code does not fit an int.
            if (code > INT32_MAX) in_.fail(fmt::format("{} holds key code {}", what, code));
            into.push_back(static_cast<int>(code));
        }
    };
    const auto names = [&](std::vector<std::string>& into, std::string_view what) {
        for (std::uint64_t n = in_.count(what); n > 0 && !in_.failed(); --n)
            into.push_back(name(what));
    };
    if (flags & kKeys) {
        // One flag covers both lists, so both are read even if one has a length of 0.
        codes(input.keysPressed, "the keys pressed");
        codes(input.keysReleased, "the keys released");
    }
    if (flags & kButtons) {
        names(input.buttonsPressed, "the buttons pressed");
        names(input.buttonsReleased, "the buttons released");
    }
    if (flags & kAxes) {
        for (std::uint64_t n = in_.count("the axes", 5); n > 0 && !in_.failed(); --n) {
            // Read in a statement of its own: in an assignment the right side is evaluated first,
            // which would take the value before the name. If an axis comes twice, the later value
            // stands.
            std::string axis = name("an axis");
            input.axes[std::move(axis)] = finite("an axis's value");
        }
    }
    if (flags & kClicks) names(input.clicks, "the clicks");
    if (flags & kWallClock) {
        for (std::uint64_t n = in_.count("the clock readings"); n > 0 && !in_.failed(); --n)
            frame.wallClock.push_back(milliseconds("a clock reading"));
    }
    return frame;
}

// Reads records until they cover `total` frames. A run of empty frames becomes a single FrameRun
// with its count, so a long idle stretch takes little memory; other frames get a FrameRun each.
void ReplayDecoder::frames(std::vector<FrameRun>& frames, std::uint64_t total) {
    std::uint64_t read = 0;
    while (read < total && !in_.failed()) {
        const std::uint8_t flags = in_.byte("a frame");
        if (flags == 0) {
            const std::uint64_t count = in_.varint("a run of empty frames");
            // Since read never exceeds total, the subtraction cannot wrap as read + count could.
            // With 98 of 100 frames read, a run of 2 fits and one of 3 is refused; a run of 0
            // would make no progress.
            if (count == 0 || count > total - read) {
                in_.fail(fmt::format("a run of {} empty frames does not fit the {} frames left", count,
                                     total - read));
                break;
            }
            RecordedFrame empty;
            // Empty frames still last as long as the last recorded frame time.
            empty.deltaTime = frameTime_;
            frames.push_back({std::move(empty), count});
            read += count;
            continue;
        }
        // frame() runs before the push, and its failure is seen by the loop's condition.
        frames.push_back({frame(flags), 1});
        ++read;
    }
}

// Mirrors writeEnd field by field. Lists keep the order they have in the file, so encoding them
// again gives them in the same order.
void ReplayDecoder::end(EndState& end) {
    end.scene = in_.text("the end state's scene");
    end.frames = in_.varint("the end state's frames");
    end.gameTime = in_.float64("the end state's game time");
    end.realTime = in_.float64("the end state's real time");
    for (std::uint64_t n = in_.count("the number of signals"); n > 0 && !in_.failed(); --n)
        end.signals.push_back(in_.text("a signal"));
    for (std::uint64_t n = in_.count("the number of labels", 2); n > 0 && !in_.failed(); --n) {
        std::string name = in_.text("a label's object");
        std::string text = in_.text("a label's text");
        end.labels.emplace_back(std::move(name), std::move(text));
    }
    for (std::uint64_t n = in_.count("the number of object names", 2); n > 0 && !in_.failed(); --n) {
        std::string name = in_.text("an object's name");
        const std::int64_t count = in_.signedVarint("an object count");
        // The count is stored as an int, so its range is tested while it is still 64 bits wide.
        if (count < 0 || count > INT32_MAX) in_.fail("an object count is out of range");
        end.objects[std::move(name)] = static_cast<int>(count);
    }
    for (std::uint64_t n = in_.count("the number of scores", 2); n > 0 && !in_.failed(); --n) {
        // Taken before the call below, whose argument then holds the only read left, so the order
        // is certain.
        std::string leaderboard = in_.text("a score's leaderboard");
        end.scores.emplace_back(std::move(leaderboard), in_.signedVarint("a score"));
    }
    for (std::uint64_t n = in_.count("the number of achievements"); n > 0 && !in_.failed(); --n)
        end.achievements.push_back(in_.text("an achievement"));
    end.prefs = readPreferences(in_);
    end.world = in_.digest("the world digest");
}

// Reads the whole replay or gives an error, never a partly filled one. The sections after the
// versions are laid out by format, so a different format stops here before they are touched.
Result<Replay> ReplayDecoder::decode() {
    Replay replay;
    versions(replay.header);
    // Tested before the format is compared: after a failed read the version numbers mean nothing,
    // and the message should say what is damaged.
    if (in_.failed()) return damaged();
    if (replay.header.formatVersion != kReplayFormatVersion) {
        return Error{fmt::format(
            "{} is a replay in format {} (written by orbivore {}), and this build reads format {} only; "
            "play it back with the build that recorded it.",
            fileName_, replay.header.formatVersion, printable(replay.header.buildVersion),
            kReplayFormatVersion)};
    }
    header(replay.header);
    start(replay.start);
    round(replay.round);
    // Needs the round read first, for lastFrame. If the round was refused, the loop in frames()
    // does not start.
    frames(replay.frames, replay.round.lastFrame);
    end(replay.end);
    replay.endDigest = in_.digest("the end state's digest");
    if (in_.failed()) return damaged();
    // Leftover bytes mean that the file and the reader disagree about the layout. The failure is
    // put into the reader because damaged() takes its reason from there.
    if (in_.left() > 0) {
        in_.fail(fmt::format("{} bytes follow the end of the replay", in_.left()));
        return damaged();
    }
    return replay;
}

// Leaves format versions other than this build's to the caller, so that the versions of such a
// replay can still be shown.
void ReplayDecoder::versions(ReplayHeader& header) {
    ByteReader& in = in_;
    // Tested first, so a file cut off within the magic is not called something other than a
    // replay.
    if (in.left() < kReplayMagic.size()) {
        in.fail("the file is too short to be a replay");
        return;
    }
    for (char expected : kReplayMagic) {
        if (static_cast<char>(in.byte("the file's first bytes")) != expected) {
            notAReplay_ = true;
            in.fail("the file does not start as a replay does");
            return;
        }
    }
    const std::uint64_t format = in.varint("the format version");
    const std::uint64_t simulation = in.varint("the simulation version");
    header.buildVersion = in.text("the build version");
    // Tested at 64 bits: cut to 32, a format of 2^32 + 3 would pass for format 3.
    if (format > UINT32_MAX || simulation > UINT32_MAX) in.fail("a version number is out of range");
    header.formatVersion = static_cast<std::uint32_t>(format);
    header.simulationVersion = static_cast<std::uint32_t>(simulation);
}

}  // namespace

// Adds up the runs, because frames.size() counts runs and not frames.
std::uint64_t Replay::frameCount() const {
    std::uint64_t total = 0;
    for (const FrameRun& run : frames)
        total += run.count;
    return total;
}

// A new text gets the table's size before it is added as its index, and is then written out; a
// known one is written as its index alone. ReplayDecoder::name recognizes a new name by that same
// equality.
void FrameEncoder::name(const std::string& text) {
    const auto [known, added] = names_.try_emplace(text, names_.size());
    out_.varint(known->second);
    if (added) out_.text(text);
}

// Writes the pending empty frames as a 0 byte and their count. It has to run before another record
// is written, or those frames would land behind it. Without pending frames it writes nothing, as
// the decoder refuses a run of 0.
void FrameEncoder::flushRun() {
    if (emptyRun_ == 0) return;
    out_.byte(0);
    out_.varint(emptyRun_);
    emptyRun_ = 0;
}

void FrameEncoder::add(const RecordedFrame& frame, std::uint64_t count) {
    if (count == 0) return;
    // The first copy goes through addOne, which writes a changed frame time if there is one.
    addOne(frame);
    const bool onlyItsTime = !frame.screenSize && frame.wallClock.empty() && emptyInput(frame.input);
    if (onlyItsTime) {
        // After the first copy the frame time is the current one, so the others are empty frames
        // and can be added by number: 5 frames with a new time become one record and a run of 4.
        emptyRun_ += count - 1;
    } else {
        // Input, a screen size or clock readings happen anew in each copy, so each gets its own
        // record.
        for (std::uint64_t i = 1; i < count; ++i)
            addOne(frame);
    }
}

void FrameEncoder::addOne(const RecordedFrame& frame) {
    const engine::InputFrame& input = frame.input;
    // Compares bits, not values, so that the time comes back exactly: 0 and -0 count as different,
    // and a repeated NaN as the same.
    const bool newTime =
        std::bit_cast<std::uint32_t>(frame.deltaTime) != std::bit_cast<std::uint32_t>(frameTime_);
    // Nothing is written yet; the frame only lengthens the run that flushRun will write later.
    if (!newTime && !frame.screenSize && frame.wallClock.empty() && emptyInput(input)) {
        ++emptyRun_;
        return;
    }
    // The empty frames before this one must come first in the bytes.
    flushRun();
    std::uint8_t flags = 0;
    if (input.pointer) flags |= kPointer;
    if (!input.keysPressed.empty() || !input.keysReleased.empty()) flags |= kKeys;
    if (!input.buttonsPressed.empty() || !input.buttonsReleased.empty()) flags |= kButtons;
    if (!input.axes.empty()) flags |= kAxes;
    if (!input.clicks.empty()) flags |= kClicks;
    if (newTime) flags |= kFrameTime;
    if (frame.screenSize) flags |= kScreenSize;
    if (!frame.wallClock.empty()) flags |= kWallClock;
    out_.byte(flags);
    // The order of the parts from here on is the one ReplayDecoder::frame reads; the two have to
    // be changed together.
    if (newTime) {
        out_.float32(frame.deltaTime);
        frameTime_ = frame.deltaTime;
    }
    if (frame.screenSize) {
        out_.float32(frame.screenSize->x);
        out_.float32(frame.screenSize->y);
        screenSize_ = *frame.screenSize;
    }
    if (input.pointer) {
        const Vec2 to = *input.pointer;
        if (wholePixel(to.x) && wholePixel(to.y)) {
            const auto dx =
                static_cast<std::int64_t>(to.x) - static_cast<std::int64_t>(std::floor(pointer_.x));
            const auto dy =
                static_cast<std::int64_t>(to.y) - static_cast<std::int64_t>(std::floor(pointer_.y));
            // Zigzag puts the sign into the lowest bit so that small moves either way stay short:
            // 3 becomes 6 and -3 becomes 5. The further shift below makes them 12 and 10, even
            // numbers that cannot be taken for kExactPointer.
            const std::uint64_t zigzagged =
                (static_cast<std::uint64_t>(dx) << 1) ^ static_cast<std::uint64_t>(dx >> 63);
            out_.varint(zigzagged << 1);
            out_.signedVarint(dy);
        } else {
            out_.varint(kExactPointer);
            out_.float32(to.x);
            out_.float32(to.y);
        }
        // Kept with its fraction, as the decoder keeps it; both take the floor when they measure
        // the next move.
        pointer_ = to;
    }
    const auto codes = [&](const std::vector<int>& list) {
        out_.varint(list.size());
        for (int code : list)
            out_.varint(static_cast<std::uint64_t>(std::max(code, 0)));
    };
    const auto names = [&](const std::vector<std::string>& list) {
        out_.varint(list.size());
        for (const std::string& text : list)
            name(text);
    };
    if (flags & kKeys) {
        // Both lists are written once either holds something, an empty one as a length of 0, to
        // match the single flag.
        codes(input.keysPressed);
        codes(input.keysReleased);
    }
    if (flags & kButtons) {
        names(input.buttonsPressed);
        names(input.buttonsReleased);
    }
    if (flags & kAxes) {
        out_.varint(input.axes.size());
        for (const auto& [axis, value] : input.axes) {
            name(axis);
            out_.float32(value);
        }
    }
    if (flags & kClicks) names(input.clicks);
    if (flags & kWallClock) {
        out_.varint(frame.wallClock.size());
        for (std::int64_t reading : frame.wallClock)
            out_.signedVarint(reading);
    }
}

// Gives the frames so far with the open run included, and leaves the encoder as it was. The run is
// closed in a copy, so recording can go on and later empty frames still join it: with 10 pending,
// the copy writes a run of 10, and two frames later the encoder itself holds 12.
std::string FrameEncoder::bytes() const {
    if (emptyRun_ == 0) return out_.bytes();
    FrameEncoder ended = *this;
    ended.flushRun();
    return ended.out_.take();
}

// Reads no further than the versions and does not compare them, so it also answers for replays
// that decodeReplay turns down because of their format.
Result<ReplayVersions> readReplayVersions(std::string_view bytes, std::string_view fileName) {
    ReplayDecoder decoder(bytes, fileName);
    ReplayHeader header;
    decoder.versions(header);
    if (decoder.failed()) return decoder.damaged();
    return ReplayVersions{header.formatVersion, header.simulationVersion, header.buildVersion};
}

// Joins the sections in file order. The frame section comes ready-made from FrameEncoder::bytes
// and is copied without a check, so the caller must pass one that covers round.lastFrame frames;
// the digest too is written as given.
std::string composeReplay(const ReplayHeader& header, const StartState& start, const RoundInfo& round,
                          std::string_view frameSection, const EndState& end, const Sha256& endDigest) {
    ByteWriter out;
    writeHeader(out, header);
    writeStart(out, start);
    writeRound(out, round);
    out.raw(frameSection);
    writeEnd(out, end);
    out.digest(endDigest);
    return out.take();
}

// Feeds the runs through a fresh encoder, so the bytes depend on the frames and not on how they
// were split into runs.
std::string encodeReplay(const Replay& replay) {
    FrameEncoder frames(replay.header.screenSize);
    for (const FrameRun& run : replay.frames)
        frames.add(run.frame, run.count);
    return composeReplay(replay.header, replay.start, replay.round, frames.bytes(), replay.end,
                         replay.endDigest);
}

// The name is used for messages only; the bytes must already be loaded.
Result<Replay> decodeReplay(std::string_view bytes, std::string_view fileName) {
    return ReplayDecoder(bytes, fileName).decode();
}

std::string encodeEndState(const EndState& end) {
    ByteWriter out;
    writeEnd(out, end);
    return out.take();
}

// Hashes the same bytes that a replay holds for its end state, without header or version, so two
// end states can be compared by digest alone.
Sha256 endStateDigest(const EndState& end) {
    return sha256(encodeEndState(end));
}

}  // namespace orbivore::app
