#pragma once
// The runner: start-up, the frame loop and the summary of the orbivore executable.
//
// Start-up, in order: read the command line and the input script; make the data folder;
// open the log (<data>/orbivore.log) and the preference store (<data>/prefs.db); build the
// engine with them and the seed; register the components; open the scene library; start
// the scene. Then frames run until the frame source ends or the game quits, the engine
// shuts down (the store is saved) and the summary is printed.

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>

#include "engine/host/data_folder.h"
#include "engine/host/file_log.h"
#include "engine/result.h"
#include "engine/scene_files/scene_files.h"
#include "engine/world/scene_library.h"

namespace orbivore::app {

using LibraryOpener = std::function<engine::Result<std::unique_ptr<engine::SceneLibrary>>(
    const std::filesystem::path& contentFolder, engine::SceneFiles::Context context)>;

// Opens the scene files of the content folder.
engine::Result<std::unique_ptr<engine::SceneLibrary>> openSceneFiles(
    const std::filesystem::path& contentFolder, engine::SceneFiles::Context context);

// What a run takes from the world outside the command line. Tests replace the scene
// library with scenes built in code and keep the log quiet.
struct RunEnvironment {
    LibraryOpener openLibrary = openSceneFiles;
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
