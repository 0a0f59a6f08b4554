#pragma once
// The application around the game: quitting, plain text files in the data folder, and the
// system's clipboard.

#include <optional>
#include <string>
#include <string_view>

namespace orbivore {

class Application {
public:
    virtual ~Application() = default;

    // Ends the application after this frame: disable steps run and the preference store
    // is saved.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;

    virtual const std::string& dataFolder() const = 0;
    // Reads or writes a file directly inside the data folder. Only plain file names are
    // taken (isPlainFileName); others are refused: reading gives nothing, writing fails.
    // A write goes to a temporary file in the folder that then replaces the old file, so a
    // crash while writing leaves the old file or the new one, never half of one.
    virtual std::optional<std::string> readTextFile(std::string_view fileName) const = 0;
    virtual bool writeTextFile(std::string_view fileName, std::string_view text) = 0;
    virtual bool fileExists(std::string_view fileName) const = 0;

    // Puts `text` on the system's clipboard for the player to paste elsewhere. False when it
    // could not be put there.
    virtual bool copyToClipboard(std::string_view text) = 0;

    // True for a name that stays directly inside the data folder: not empty, not "." or
    // "..", and without "/", "\\" or a NUL (so no absolute path and no way up), and not a
    // file the game keeps there itself (the preference store and the log, with theirs).
    static bool isPlainFileName(std::string_view fileName);
};

}  // namespace orbivore
