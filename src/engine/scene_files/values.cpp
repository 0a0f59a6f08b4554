/*
 * Turns single JSON values into the engine's typed values: whole numbers, reals, texts, colours,
 * vectors, turns, scales, keys and material values. A reader checks the JSON type first, then the
 * shape and the range, and hands back either the value or an error saying what was expected and
 * what stood there. The list readers for vectors, turns and scales share one bounded float reader,
 * the colour readers share one hex parser, and the messages share one describer. Lookups by name
 * also offer the closest known name. The functions keep no state between calls, and the messages
 * name no file or object.
 */
#include "engine/scene_files/values.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/input.h"

namespace orbivore::engine::scene_files {

namespace {

// Counted in bytes of the string; a longer text is cut here and gets "..." so that one long value
// cannot swamp a message.
constexpr std::size_t kLongestQuotedText = 40;
// Single numbers and number lists are both held to this range, so a double is checked before it is
// narrowed to float.
constexpr NumberRange kFloats = schema_detail::rangeOf<float>();
// A whole real converts to int64 when it lies in [-2^63, 2^63).
constexpr double kLeastWhole = -0x1p63;

// Pairs what the caller wanted with a description of the value found, as in `expected a text, got
// a list of 3`.
Error expected(std::string_view what, const Json& got) {
    return Error{fmt::format("expected {}, got {}", what, describe(got))};
}

// Takes either case, so "#FF8000" and "#ff8000" give the same colour.
std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// "#rrggbb" or "#rrggbbaa" as four 0..255 channels.
std::optional<std::array<std::uint8_t, 4>> parseHex(std::string_view text) {
    // The length counts the '#', so the short form "#rgb" is refused. Past this check each pair of
    // digits read below lies inside the text.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    // Alpha starts opaque and is overwritten only by the eight-digit form.
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    // Seven characters give i = 0..2 and nine give i = 0..3. "#ff8000" becomes 255, 128, 0 and the
    // preset alpha 255.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        auto high = hexDigit(text[i * 2 + 1]);
        auto low = hexDigit(text[i * 2 + 2]);
        if (!high || !low) return std::nullopt;
        channels[i] = static_cast<std::uint8_t>(*high * 16 + *low);
    }
    return channels;
}

// Both bounds are inclusive. The type is tested before the size because a JSON object has a size
// too.
bool isNumberList(const Json& value, std::size_t least, std::size_t most) {
    if (!value.is_array() || value.size() < least || value.size() > most) return false;
    return std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
}

// Two to four numbers, held in place: a scene has thousands of positions, sizes, turns and
// scales, and a heap block for each would cost more than reading it.
struct Floats {
    static constexpr std::size_t kMost = 4;
    std::array<float, kMost> numbers{};
    // How many numbers the file gave. Callers with an optional z look at this, since an unset
    // entry is 0 just like a written 0.
    std::size_t size = 0;

    float operator[](std::size_t i) const { return numbers[i]; }
};

// The numbers of a list of `least` to `most` numbers (at most four), each of which a float
// holds.
Result<Floats> readFloats(const Json& value, std::size_t least, std::size_t most, std::string_view what) {
    // The array has room for kMost numbers and the loop below writes without a check of its own,
    // so the caller's upper bound is what keeps it inside.
    assert(most <= Floats::kMost);
    if (!isNumberList(value, least, most)) return expected(what, value);
    Floats read;
    for (const Json& number : value) {
        // The error describes the one number out of range, not the whole list.
        if (!kFloats.holdsReal(number.get<double>()))
            return expected(
                fmt::format("{} from {:g} to {:g}", what, -kFloats.largestReal, kFloats.largestReal), number);
        read.numbers[read.size++] = number.get<float>();
    }
    return read;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Counts the single-character insertions, deletions and replacements that turn one text into the
// other, keeping just one row of the usual table. Two swapped neighbours cost 2: "raduis" to
// "radius" is 2.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before the overwrite: the previous row's entry at j is the diagonal neighbour
            // for j + 1.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

// Numbers are shown as JSON writes them, and lists by their length alone, so a message stays short
// whatever the value holds.
std::string describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return fmt::format("a boolean ({})", value.get<bool>());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return fmt::format("a number ({})", value.dump());
        case Json::value_t::string: {
            std::string text = value.get<std::string>();
            if (text.size() > kLongestQuotedText) text = text.substr(0, kLongestQuotedText) + "...";
            return fmt::format("a text (\"{}\")", text);
        }
        case Json::value_t::array:
            return fmt::format("a list of {}", value.size());
        default:
            return "an object";
    }
}

Result<std::int64_t> readInt(const Json& value, const NumberRange& range) {
    auto outside = [&] {
        return expected(fmt::format("a whole number from {} to {}", range.leastWhole, range.mostWhole),
                        value);
    };
    std::int64_t whole = 0;
    // Must come before the signed test, which the JSON library also answers with yes for unsigned
    // numbers. Without this branch, a number above the int64 maximum would be converted without a
    // check.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return outside();
        whole = static_cast<std::int64_t>(number);
    } else if (value.is_number_integer()) {
        whole = value.get<std::int64_t>();
    } else if (value.is_number_float()) {
        // A fraction is refused, never rounded away.
        const double real = value.get<double>();
        // 3.0 passes as 3, while 2.5 is refused.
        if (!std::isfinite(real) || real != std::floor(real)) return expected("a whole number", value);
        // Converting a double outside int64 is undefined, so this precedes the cast. The upper
        // test is `>=` because 2^63 itself no longer fits, and it is compared as a double that
        // holds it exactly.
        if (real < kLeastWhole || real >= -kLeastWhole) return outside();
        whole = static_cast<std::int64_t>(real);
    } else {
        return expected("a whole number", value);
    }
    // The caller's range is tested once, on the int64 that each accepted form ends up as.
    if (!range.holdsWhole(whole)) return outside();
    return whole;
}

Result<double> readReal(const Json& value, const NumberRange& range) {
    if (!value.is_number()) return expected("a number", value);
    const double real = value.get<double>();
    if (!range.holdsReal(real))
        return expected(fmt::format("a number from {:g} to {:g}", -range.largestReal, range.largestReal),
                        value);
    return real;
}

// The narrowing is sound because readReal has already refused what lies outside kFloats.
Result<float> readFloat(const Json& value) {
    return static_cast<float>(TRY(readReal(value, kFloats)));
}

Result<bool> readBool(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    return expected("true or false", value);
}

Result<std::string> readText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return expected("a text", value);
}

// A list of three leaves alpha at 1. Hex channels are divided by 255, so "#ff0000" gives 1, 0, 0,
// 1.
Result<Color> readColor(const Json& value) {
    constexpr std::string_view what = "a colour as [r, g, b, a] reals 0..1 or \"#rrggbb\"";
    if (value.is_string()) {
        auto hex = parseHex(value.get<std::string>());
        if (!hex) return expected(what, value);
        return Color{(*hex)[0] / 255.0f, (*hex)[1] / 255.0f, (*hex)[2] / 255.0f, (*hex)[3] / 255.0f};
    }
    if (!isNumberList(value, 3, 4)) return expected(what, value);
    std::array<float, 4> channels{0, 0, 0, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        const double channel = value[i].get<double>();
        // Refused rather than clamped: [255, 128, 0] would otherwise quietly turn into [1, 1, 0].
        if (channel < 0 || channel > 1)
            return Error{
                fmt::format("colour channels here are reals 0..1, got {}; write a 0..255 colour as "
                            "\"#rrggbb\" or divide by 255",
                            value[i].dump())};
        channels[i] = static_cast<float>(channel);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Result<Color32> readColor32(const Json& value) {
    constexpr std::string_view what = "a colour as [r, g, b, a] integers 0..255 or \"#rrggbb\"";
    if (value.is_string()) {
        auto hex = parseHex(value.get<std::string>());
        if (!hex) return expected(what, value);
        return Color32{(*hex)[0], (*hex)[1], (*hex)[2], (*hex)[3]};
    }
    if (!isNumberList(value, 3, 4)) return expected(what, value);
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Going through readInt means 128.0 is accepted and 0.5 is not. Its own message is
        // replaced below by one that speaks of colour channels.
        Result<std::int64_t> channel = readInt(value[i], NumberRange{0, 255});
        if (!channel)
            return Error{fmt::format("colour channels here are integers 0..255, got {}", value[i].dump())};
        channels[i] = static_cast<std::uint8_t>(channel.value());
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]};
}

Result<Vec2> readVec2(const Json& value) {
    const Floats xy = TRY(readFloats(value, 2, 2, "[x, y] numbers"));
    return Vec2(xy[0], xy[1]);
}

Result<Vec3> readVec3(const Json& value) {
    const Floats xyz = TRY(readFloats(value, 2, 3, "[x, y] or [x, y, z] numbers"));
    // A missing z is 0, the plane of a 2D scene; readScale fills in 1 instead.
    return Vec3(xyz[0], xyz[1], xyz.size == 3 ? xyz[2] : 0.0f);
}

// An empty list is valid and gives no points. The first bad point ends the reading, and its index
// in the message counts from 0.
Result<std::vector<Vec2>> readVec2List(const Json& value) {
    if (!value.is_array()) return expected("a list of [x, y] points", value);
    std::vector<Vec2> points;
    for (std::size_t i = 0; i < value.size(); ++i) {
        Result<Vec2> point = readVec2(value[i]);
        if (!point) return Error{fmt::format("point {}: {}", i, point.error())};
        points.push_back(point.value());
    }
    return points;
}

// The result is the position in `names`, so the order of that list decides the number. The match
// is exact, including case; a text that differs only in case is refused, with the right spelling
// suggested.
Result<std::int64_t> readEnum(const Json& value, const std::vector<std::string>& names) {
    if (!value.is_string()) return expected(fmt::format("one of: {}", listed(names)), value);
    const std::string text = value.get<std::string>();
    auto it = std::find(names.begin(), names.end(), text);
    if (it == names.end())
        return Error{
            fmt::format("\"{}\" is not one of: {}.{}", text, listed(names), suggestion(text, names))};
    return static_cast<std::int64_t>(it - names.begin());
}

Result<std::int64_t> readKey(const Json& value) {
    constexpr std::string_view examples = "\"Escape\", \"Space\", \"A\", \"UpArrow\" or \"GamepadStart\"";
    if (!value.is_string()) return expected(fmt::format("a key name such as {}", examples), value);
    const std::string text = value.get<std::string>();
    std::vector<std::string> names;
    // The names are collected while searching, so when no key matches the suggestion below has the
    // full list to choose from.
    for (int code : keys::all()) {
        names.push_back(keys::name(code));
        if (names.back() == text) return code;
    }
    return Error{fmt::format("\"{}\" is not a key name; keys are named as {}.{}", text, examples,
                             suggestion(text, names))};
}

Result<Quat> readRotation(const Json& value) {
    constexpr std::string_view what = "degrees about z (a number) or [x, y, z] degrees";
    if (value.is_number()) return angleAxis(TRY(readFloat(value)), {0, 0, 1});
    // The product applies its rightmost turn first, so changing the order of the factors changes
    // the result. A plain number 90 means the same turn as [0, 0, 90].
    const Floats xyz = TRY(readFloats(value, 3, 3, what));
    // About x first, then y, then z, each about the parent's axes.
    return angleAxis(xyz[2], {0, 0, 1}) * angleAxis(xyz[1], {0, 1, 0}) * angleAxis(xyz[0], {1, 0, 0});
}

Result<Vec3> readScale(const Json& value) {
    if (value.is_number()) return Vec3(TRY(readFloat(value)));
    const Floats xyz = TRY(readFloats(value, 2, 3, "a number, [x, y] or [x, y, z]"));
    // A missing z is 1, which leaves depth unscaled; 0 would flatten the object.
    return Vec3(xyz[0], xyz[1], xyz.size == 3 ? xyz[2] : 1.0f);
}

// The JSON form picks the kind: a number is a float, a text or bare list is a colour, an object is
// a vector. The wrapper is needed for values no colour allows: [2, 0, 0, 1] is refused as a
// colour, {"vector": [2, 0, 0, 1]} is read.
Result<MaterialValue> readMaterialValue(const Json& value) {
    if (value.is_number()) return MaterialValue(TRY(readFloat(value)));
    if (value.is_object()) {
        constexpr std::string_view what = "{\"vector\": [x, y, z, w]}";
        // Checked before the lookup below, which needs the key to exist on a const value.
        if (value.size() != 1 || !value.contains("vector")) return expected(what, value);
        const Floats numbers = TRY(readFloats(value["vector"], 2, 4, what));
        // Components the list leaves out stay 0, w included.
        Vec4 vector{0, 0, 0, 0};
        for (std::size_t i = 0; i < numbers.size; ++i)
            vector[static_cast<glm::length_t>(i)] = numbers[i];
        return MaterialValue(vector);
    }
    if (value.is_string() || value.is_array()) return MaterialValue(TRY(readColor(value)));
    return expected("a number, a colour or {\"vector\": [x, y, z, w]}", value);
}

// Compares without regard to case. The text returned starts with a space so that callers can
// append it straight after a full stop, and it is empty when nothing is close enough.
std::string suggestion(std::string_view name, const std::vector<std::string>& candidates) {
    const std::string wanted = lowered(name);
    const std::string* best = nullptr;
    // One more than the largest distance allowed, as the test below is strict. Six letters allow 2
    // edits, and fewer than six allow 1. On a tie the earlier candidate stays.
    std::size_t bestDistance = std::max<std::size_t>(1, wanted.size() / 3) + 1;
    for (const std::string& candidate : candidates) {
        const std::size_t distance = editDistance(wanted, lowered(candidate));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &candidate;
        }
    }
    return best ? fmt::format(" Did you mean \"{}\"?", *best) : std::string();
}

std::string listed(const std::vector<std::string>& names) {
    return fmt::format("{}", fmt::join(names, ", "));
}

}  // namespace orbivore::engine::scene_files
