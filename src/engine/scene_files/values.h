#pragma once
// Plain values of the scene files: numbers, colours, vectors, enumeration and key names, and the
// transform of an object. Each reader gives the value, or the problem in words for the
// message the reader of the file builds ("expected a number, got a text ("big")").
// Vectors, rotations, scales and material values are floats: each of their numbers must
// fit one, so nothing turns into infinity on the way in.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/result.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/schema.h"

namespace orbivore::engine::scene_files {

using Json = nlohmann::json;

// What a JSON value is, for messages: "a text ("big")", "a number (3)", "a list of 2".
std::string describe(const Json& value);

// A number with no fraction that `range` holds; nothing is rounded or narrowed.
Result<std::int64_t> readInt(const Json& value, const NumberRange& range = {});
// A number that `range` holds.
Result<double> readReal(const Json& value, const NumberRange& range = {});
// A number a float holds.
Result<float> readFloat(const Json& value);
Result<bool> readBool(const Json& value);
Result<std::string> readText(const Json& value);
// [r, g, b] or [r, g, b, a] reals 0..1, or "#rrggbb" / "#rrggbbaa".
Result<Color> readColor(const Json& value);
// [r, g, b] or [r, g, b, a] integers 0..255, or "#rrggbb" / "#rrggbbaa".
Result<Color32> readColor32(const Json& value);
Result<Vec2> readVec2(const Json& value);
// [x, y] (z = 0) or [x, y, z].
Result<Vec3> readVec3(const Json& value);
Result<std::vector<Vec2>> readVec2List(const Json& value);
// The position of `names` that the text names.
Result<std::int64_t> readEnum(const Json& value, const std::vector<std::string>& names);
// The code of the key a text names by its display name ("Escape", "GamepadStart").
Result<std::int64_t> readKey(const Json& value);

// Degrees about z, or [x, y, z] degrees applied about x, then y, then z.
Result<Quat> readRotation(const Json& value);
// A number for all three axes, [x, y] (z = 1) or [x, y, z].
Result<Vec3> readScale(const Json& value);

// A material property: a number, a colour, or {"vector": [x, y, z, w]}.
Result<MaterialValue> readMaterialValue(const Json& value);

// " Did you mean "x"?" when one of `candidates` is a near miss of `name`, else "".
std::string suggestion(std::string_view name, const std::vector<std::string>& candidates);
// "a, b, c" for messages.
std::string listed(const std::vector<std::string>& names);

}  // namespace orbivore::engine::scene_files
