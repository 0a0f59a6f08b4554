#pragma once
// A quick reading of JSON text that is well formed, as every file the game ships is. The JSON
// library's own parser spends most of the scene files' reading at start-up in its lexer, which
// takes the text a character at a time; this one takes it in runs.
//
// It gives exactly the value the library's parser would: the same kinds of number (a
// non-negative integer unsigned, a negative one signed, one too large for 64 bits a double),
// the same strings, and the last of two equal keys. Whatever it does not read (an error of
// any kind, a byte-order mark, a number it cannot round, deeper nesting than it recurses
// into) it leaves to the library, whose parser then says what is wrong and where.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orbivore::engine::scene_files {

// The value of `text`; nothing when the library's parser must read it instead.
std::optional<nlohmann::json> readWellFormedJson(std::string_view text);

}  // namespace orbivore::engine::scene_files
