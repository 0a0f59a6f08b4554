/*
 * Turns the text of an input script into events pinned to frame numbers, and adds such events to a
 * frame's input. Text goes line by line through word splitting, then the time, then the event, and
 * is checked against the lines before it. The first problem ends the reading with an error, so a
 * caller gets a whole script or none. Accepted events keep the order of their lines, and their
 * frames never decrease.
 */
#include "app/input_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/input.h"

namespace orbivore::app {

namespace {

using engine::Error;
using engine::Result;

// A time written "1.5" or "@90", and the frame it comes to.
struct ScriptTime {
    // The time as written, kept so that messages can quote it. For "@90", `inSeconds` is false and
    // `seconds` stays 0, so only `frame` may be compared.
    std::string text;
    bool inSeconds = true;
    double seconds = 0;
    std::uint64_t frame = 1;
};

// Seconds above this many frames would lose whole frames to rounding.
constexpr double kLatestFrame = 1e15;
// A time that lands a hair before a frame's end still belongs to that frame: 1.1 s at 60
// frames per second is frame 66, although 1.1 * 60 comes out a little above 66.
constexpr double kFrameTolerance = 1e-6;

// Splits a line into words. '#' outside quotes starts a comment; "..." keeps spaces and
// '#' in a word, with \" and \\ for a quote and a backslash.
Result<std::vector<std::string>> splitWords(std::string_view line) {
    // A quote opens a quoted word only at the word's start; further in, it is an ordinary
    // character. An empty pair of quotes still yields a word, an empty one, which the event parser
    // refuses where it needs a name.
    std::vector<std::string> words;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
        if (at == line.size() || line[at] == '#') return words;
        std::string word;
        if (line[at] == '"') {
            ++at;
            bool closed = false;
            while (at < line.size()) {
                const char c = line[at++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash takes the next character as it stands, whatever it is, so an escaped
                // quote does not close the word. A backslash that ends the line is kept as text,
                // and the missing quote is then reported.
                if (c == '\\' && at < line.size()) {
                    word += line[at++];
                    continue;
                }
                word += c;
            }
            if (!closed) return Error{"a quoted name has no closing '\"'; close it"};
            if (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at])) && line[at] != '#')
                return Error{"a quoted name runs into the next word; put a space after the closing '\"'"};
        } else {
            // '#' ends an unquoted word even without a space before it: "32#jump" gives the word
            // "32" and a comment.
            while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at])) && line[at] != '#')
                word += line[at++];
        }
        words.push_back(std::move(word));
    }
}

// Gives a number only when the whole text is one: "1.5x", an empty text or a value too large for
// the type gives nothing.
template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars accepts "inf" and "nan" as floating-point numbers; they are refused here so that
    // callers can compare and convert without checking for them.
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

Result<ScriptTime> parseTime(const std::string& text, double framesPerSecond) {
    ScriptTime time{text};
    if (text.starts_with('@')) {
        const auto frame = parseNumber<std::uint64_t>(std::string_view(text).substr(1));
        if (!frame) {
            return Error{fmt::format(
                "frame \"{}\" is not a whole number; write a frame as @ and a whole number, as in @90",
                text)};
        }
        if (*frame == 0) return Error{"frame numbers start at 1 (the first frame); use @1 or later"};
        time.inSeconds = false;
        time.frame = *frame;
        return time;
    }
    const auto seconds = parseNumber<double>(text);
    if (!seconds) {
        return Error{fmt::format(
            "time \"{}\" is not a number; start the line with seconds (1.5) or a frame number (@90)", text)};
    }
    if (*seconds < 0) return Error{fmt::format("time {} is negative; times count seconds from 0", text)};
    const double exactFrame = *seconds * framesPerSecond;
    // This must come before the cast below, because converting a double beyond the integer's range
    // is undefined.
    if (exactFrame > kLatestFrame)
        return Error{fmt::format("time {} is too far away; use a smaller time", text)};
    time.seconds = *seconds;
    // Rounds up to the frame whose end reaches the time. At 60 frames per second, 0.5 s is exactly
    // 30 and stays frame 30, while 0.51 s comes to 30.6 and becomes frame 31. Time 0 would give
    // frame 0, so it is raised to 1.
    time.frame =
        std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::ceil(exactFrame - kFrameTolerance)));
    return time;
}

std::optional<int> keyCode(const std::string& word) {
    // A word that reads as a number is judged as a code alone and never looked up as a name. Code
    // 0 is refused, and so is a name that stands for no key.
    if (const auto code = parseNumber<int>(word)) {
        if (*code > 0 && *code < keys::Count) return code;
        return std::nullopt;
    }
    const auto named = keys::fromName(word);
    if (named && *named != keys::None) return named;
    return std::nullopt;
}

// Empty means the word is neither "down" nor "up". Callers must test for a value first, and only
// then read it, since "up" is a valid answer that holds false.
std::optional<bool> direction(const std::string& word) {
    if (word == "down") return true;
    if (word == "up") return false;
    return std::nullopt;
}

// The event of a line, from the words after its time.
Result<InputEvent> parseEvent(const std::vector<std::string>& words) {
    const std::string& kind = words[1];
    // The caller makes sure there are at least two words; with fewer, this unsigned subtraction
    // would wrap round to a huge count.
    const std::size_t arguments = words.size() - 2;
    const auto argument = [&](std::size_t i) -> const std::string& { return words[2 + i]; };

    if (kind == "pointer") {
        const char* usage = "pointer needs x and y in pixels, as in \"0.5 pointer 640 360\"";
        if (arguments != 2) return Error{usage};
        const auto x = parseNumber<float>(argument(0));
        const auto y = parseNumber<float>(argument(1));
        if (!x || !y) return Error{usage};
        return InputEvent{PointerMove{{*x, *y}}};
    }
    if (kind == "key") {
        // The count is tested first because `argument` does not check its index.
        if (arguments != 2 || !direction(argument(0))) {
            return Error{"key needs down or up and a key, as in \"1.0 key down 32\""};
        }
        const auto code = keyCode(argument(1));
        if (!code) {
            return Error{fmt::format(
                "\"{}\" is not a key; give a code from 1 to {} or a name such as Space, Escape, A, UpArrow, "
                "Mouse0",
                argument(1), keys::Count - 1)};
        }
        return InputEvent{KeyChange{*code, *direction(argument(0))}};
    }
    if (kind == "button") {
        if (arguments != 2 || !direction(argument(0)) || argument(1).empty()) {
            return Error{"button needs down or up and a name, as in \"2.0 button down Fire\""};
        }
        return InputEvent{ButtonChange{argument(1), *direction(argument(0))}};
    }
    if (kind == "axis") {
        const char* usage = "axis needs a name and a value from -1 to 1, as in \"3.0 axis Horizontal 1\"";
        if (arguments != 2 || argument(0).empty()) return Error{usage};
        const auto value = parseNumber<float>(argument(1));
        if (!value) return Error{usage};
        return InputEvent{AxisChange{argument(0), *value}};
    }
    if (kind == "click") {
        if (arguments != 1 || argument(0).empty()) {
            return Error{
                "click needs one object name, as in \"4.0 click pausebutton\" (quote names with spaces)"};
        }
        return InputEvent{Click{argument(0)}};
    }
    if (kind == "click-at") {
        const char* usage = "click-at needs x and y in pixels, as in \"4.5 click-at 1224 56\"";
        if (arguments != 2) return Error{usage};
        const auto x = parseNumber<float>(argument(0));
        const auto y = parseNumber<float>(argument(1));
        if (!x || !y) return Error{usage};
        return InputEvent{ClickAt{{*x, *y}}};
    }
    if (kind == "frame-time") {
        const char* usage = "frame-time needs seconds from 0 to 1, as in \"@12 frame-time 0.0172\"";
        if (arguments != 1) return Error{usage};
        const auto seconds = parseNumber<float>(argument(0));
        // Both ends are accepted, so a frame may last 0 seconds.
        if (!seconds || !(*seconds >= 0 && *seconds <= 1)) return Error{usage};
        return InputEvent{FrameTime{*seconds}};
    }
    return Error{fmt::format(
        "\"{}\" is not an event; use pointer, key, button, axis, click, click-at or frame-time", kind)};
}

// True when `time` comes before `previous`: in seconds when both are, else by frame.
bool goesBack(const ScriptTime& time, const ScriptTime& previous) {
    // Two times in seconds can share a frame and still be out of order: at 60 frames per second,
    // 0.51 and 0.505 both become frame 31. When either is written as "@N", only frames can be
    // compared, so "0.5" followed by "@30" is in order.
    if (time.inSeconds && previous.inSeconds && time.seconds < previous.seconds) return true;
    return time.frame < previous.frame;
}

}  // namespace

// Called once for each event of a frame, in script order. Key, button and click events pile up,
// while a later pointer position, frame time or value for the same axis replaces the earlier one.
// `deltaTime` keeps the caller's value unless the event is a frame time.
void applyEvent(const InputEvent& event, engine::InputFrame& frame, float& deltaTime) {
    if (const auto* time = std::get_if<FrameTime>(&event)) {
        deltaTime = time->seconds;
    } else if (const auto* pointer = std::get_if<PointerMove>(&event)) {
        frame.pointer = pointer->position;
    } else if (const auto* key = std::get_if<KeyChange>(&event)) {
        (key->down ? frame.keysPressed : frame.keysReleased).push_back(key->code);
    } else if (const auto* button = std::get_if<ButtonChange>(&event)) {
        (button->down ? frame.buttonsPressed : frame.buttonsReleased).push_back(button->name);
    } else if (const auto* axis = std::get_if<AxisChange>(&event)) {
        frame.axes[axis->name] = axis->value;
    } else if (const auto* click = std::get_if<Click>(&event)) {
        frame.clicks.push_back(click->objectName);
    } else if (const auto* clickAt = std::get_if<ClickAt>(&event)) {
        // The pointer moves in the same frame as the press, so the click lands at this point.
        // Press and release go in together, so no later event is needed to let the button go.
        frame.pointer = clickAt->position;
        frame.keysPressed.push_back(keys::Mouse0);
        frame.keysReleased.push_back(keys::Mouse0);
    }
}

Result<InputScript> parseInputScript(std::string_view text, std::string_view fileName,
                                     double framesPerSecond) {
    // Left in place, the mark would become part of the first word, and a time there would not read
    // as a number.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark from some editors
    InputScript script;
    std::optional<ScriptTime> previous;
    int previousLine = 0;
    // A frame has one pointer position, so a click at a point must be its last.
    std::optional<std::pair<std::uint64_t, int>> clickAtLine;  // frame and line
    int lineNumber = 0;
    while (!text.empty()) {
        // Without a newline, `find` gives npos, and the minimum turns that into the rest of the
        // text. The last line therefore needs no newline, and the removal below never goes past
        // the end.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);

        // Adds the file, the line and the closing full stop, which is why the messages of the
        // helpers end without one.
        const auto fail = [&](const std::string& problem) {
            return Error{fmt::format("{}:{}: {}.", fileName, lineNumber, problem)};
        };
        auto words = splitWords(line);
        if (!words) return fail(words.error());
        // Blank lines and comment lines were already counted, so the line numbers in messages
        // match the file.
        if (words.value().empty()) continue;
        auto time = parseTime(words.value()[0], framesPerSecond);
        if (!time) return fail(time.error());
        if (words.value().size() < 2) {
            return fail(fmt::format("time {} has no event after it; add one, as in \"{} key down 32\"",
                                    time.value().text, time.value().text));
        }
        auto event = parseEvent(words.value());
        if (!event) return fail(event.error());
        if (previous && goesBack(time.value(), *previous)) {
            return fail(fmt::format(
                "time {} (frame {}) comes before time {} (frame {}) of line {}; times must not go backwards, "
                "so order the lines by time",
                time.value().text, time.value().frame, previous->text, previous->frame, previousLine));
        }
        const bool movesPointer = std::holds_alternative<PointerMove>(event.value()) ||
                                  std::holds_alternative<ClickAt>(event.value());
        // A pointer move before the click in the same frame is accepted, and the click's position
        // then replaces it. After the click, a move or a second click-at would shift the point of
        // the first, so it is refused. Other events may still follow in that frame.
        if (movesPointer && clickAtLine && clickAtLine->first == time.value().frame) {
            return fail(fmt::format(
                "frame {} already clicks at a point on line {}, and a frame has one pointer position; move "
                "this line to frame {} or later",
                time.value().frame, clickAtLine->second, time.value().frame + 1));
        }
        // Remembering the latest one is enough: frames never decrease, so an earlier click's frame
        // can only recur if it is the same frame.
        if (std::holds_alternative<ClickAt>(event.value())) clickAtLine = {time.value().frame, lineNumber};
        script.events.push_back({time.value().frame, std::move(event).value()});
        // The time is moved from here, so this has to stay after its last use.
        previous = std::move(time).value();
        previousLine = lineNumber;
    }
    return script;
}

Result<InputScript> readInputScript(const std::filesystem::path& file, double framesPerSecond) {
    std::error_code ignored;
    const auto status = std::filesystem::status(file, ignored);
    std::ifstream stream;
    // Only a regular file is opened. On Linux a folder can open as a stream and then read as
    // nothing, which would pass for an empty script.
    if (status.type() == std::filesystem::file_type::regular) stream.open(file, std::ios::binary);
    if (!stream.is_open()) {
        const char* why = status.type() == std::filesystem::file_type::not_found ? "there is no such file"
                          : status.type() == std::filesystem::file_type::directory
                              ? "it is a folder"
                              : "it cannot be opened (check its permissions)";
        return Error{fmt::format("Cannot read the input script \"{}\": {}. Check the path given to --input.",
                                 file.string(), why)};
    }
    // An empty file is no error: it gives a script without events.
    std::ostringstream text;
    text << stream.rdbuf();
    return parseInputScript(text.str(), file.string(), framesPerSecond);
}

}  // namespace orbivore::app
