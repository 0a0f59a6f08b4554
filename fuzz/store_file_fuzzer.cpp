// The preference store's file as bytes: the input is written as prefs.db in a data folder
// and the game uses it as it would at start-up (store_use.h). An SQLite file is bytes
// too; seeded with a real store file, most inputs are damaged ones, which the store moves
// aside, and some still read.

#include <cstdint>

#include "fuzz_support.h"
#include "store_use.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orbivore;
    static const fuzz::ScratchFolder scratch;
    scratch.clear();
    fuzz::writeFile(scratch.path() / engine::kStoreFileName, fuzz::textOf(data, size));
    fuzz::useStoreFolder(scratch.path());
    return 0;
}
