#pragma once
// A whole run of the game as its command line starts one, in this process, with the log
// kept off the terminal: the exit code and what it printed.

#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "engine/host/file_log.h"

namespace orbivore::testing {

struct GameRun {
    int exitCode = 0;
    std::string out;
    std::string err;
};

// `arguments` start with the program's name, as a command line does; `environment` gives
// the run its scene library, front end and log echo.
inline GameRun runGame(const std::vector<std::string>& arguments, const app::RunEnvironment& environment) {
    std::ostringstream out, err;
    GameRun run;
    run.exitCode = app::run(arguments, environment, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline GameRun runGame(const std::vector<std::string>& arguments) {
    app::RunEnvironment environment;
    environment.logEcho = engine::FileLog::Echo::Silent;
    return runGame(arguments, environment);
}

// The score on a label that reads "SCORE: " and a number; -1 for any other text.
inline int scoreOn(const std::string& label) {
    const std::string prefix = "SCORE: ";
    return label.rfind(prefix, 0) == 0 ? std::stoi(label.substr(prefix.size())) : -1;
}

}  // namespace orbivore::testing
