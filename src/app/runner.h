#pragma once
// The runner: start-up, the frame loop and the summary of the orbivore executable.
//
// A run, in order: read the command line; read the input script; make sure the data folder
// exists and can be written (else the run stops with a message); load the front end when a
// window is wanted and a display exists (app/front_end.h); then, the window opening on this
// thread meanwhile, on another: open the log (<data>/orbivore.log), the preference store
// (<data>/prefs.db) and the game services' records in the same file, and the game
// (app::openGame: the engine, its components, the scene library); start the scene; pick
// the frame source. Then frames run until the source ends or the game quits, the engine
// shuts down (the store is saved) and the summary is printed.
//
// --leaderboard NAME and --achievements print the records of the data folder instead.

#include <ostream>
#include <span>
#include <string>

#include "app/front_end.h"
#include "app/front_end_module.h"
#include "app/game_loader.h"
#include "engine/host/data_folder.h"
#include "engine/host/file_log.h"

namespace orbivore::app {

// What a run takes from the world outside the command line. Tests replace the scene
// library with scenes built in code, keep the log quiet and link the front end in.
struct RunEnvironment {
    LibraryOpener openLibrary = openSceneFiles;
    FrontEndOpener openFrontEnd = openFrontEndModule;
    engine::DataFolderEnvironment dataFolderEnvironment;
    engine::FileLog::Echo logEcho = engine::FileLog::Echo::ToStandardError;

    // The files of this machine, with the environment variables of this process.
    static RunEnvironment fromProcess();
};

// Runs the game for the command line `arguments` (the program name first) and returns the
// exit code. The summary, --help and --version go to `out`; messages to `err`.
int run(std::span<const std::string> arguments, const RunEnvironment& environment, std::ostream& out,
        std::ostream& err);

// Parses the command line, runs the game and returns the process exit code.
int runMain(int argc, char** argv);

}  // namespace orbivore::app
