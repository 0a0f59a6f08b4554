// The quick JSON reader the game's files are read with, beside the JSON library's parser:
// whatever the text, the quick reader gives the very value the library's parser gives (to
// the kind of each number), or leaves the text to it. It never takes a text the library
// refuses.

#include <cstdint>
#include <optional>

#include "engine/scene_files/well_formed_json.h"
#include "fuzz_support.h"
#include "support/same_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using nlohmann::json;
    const std::string_view text = orbivore::fuzz::textOf(data, size);
    const std::optional<json> quick = orbivore::engine::scene_files::readWellFormedJson(text);
    if (!quick) return 0;
    json library;
    try {
        library = json::parse(text);
    } catch (const json::exception& error) {
        orbivore::fuzz::broken("the quick reader took a text the library refuses", error.what());
    }
    orbivore::fuzz::require(orbivore::testing::sameJson(*quick, library),
                            "the quick reader read a value of its own",
                            quick->dump() + "\n" + library.dump());
    return 0;
}
