// The command line of the orbivore executable: the input is split into arguments, one a
// line, after the program's name.
//
// Whatever the arguments: options to run with, or an exit code and one line on the error
// stream; options always hold a frame rate the runner can use.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orbivore;
    std::vector<std::string> arguments{"orbivore"};
    std::string_view rest = fuzz::textOf(data, size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        arguments.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    std::ostringstream out;
    std::ostringstream err;
    const app::CommandLine line = app::parseCommandLine(arguments, out, err);
    if (!line.options) {
        fuzz::require(line.exitCode == app::kExitSuccess || !err.str().empty(),
                      "a command line that fails says why");
        return 0;
    }
    fuzz::require(line.exitCode == app::kExitSuccess, "options to run with come with exit code 0");
    const app::RunOptions& options = *line.options;
    fuzz::require(options.framesPerSecond > 0 && options.framesPerSecond <= app::kHighestFrameRate,
                  "the frame rate is more than 0 and at most the highest");
    fuzz::require(options.windowWidth >= 160 && options.windowHeight >= 120,
                  "the window is at least 160x120");
    fuzz::require(!(options.leaderboard && options.achievements), "one list of records at a time");
    return 0;
}
