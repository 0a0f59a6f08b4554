#pragma once
// The application on this machine: a data folder for plain text files, quitting, and the
// clipboard it is given.

#include <filesystem>
#include <map>
#include <memory>

#include "engine/host/clipboard.h"
#include "platform/application.h"

namespace orbivore::engine {

class LocalApplication final : public Application {
public:
    // An empty folder keeps files in memory only (tests). Without a clipboard, copied text
    // is kept in a KeptClipboard.
    explicit LocalApplication(std::filesystem::path dataFolder, std::unique_ptr<Clipboard> clipboard = {});

    void quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }
    const std::string& dataFolder() const override { return folderText_; }
    std::optional<std::string> readTextFile(std::string_view fileName) const override;
    bool writeTextFile(std::string_view fileName, std::string_view text) override;
    bool fileExists(std::string_view fileName) const override;
    bool copyToClipboard(std::string_view text) override { return clipboard_->copy(text); }
    Clipboard& clipboard() { return *clipboard_; }

private:
    std::filesystem::path folder_;
    std::string folderText_;
    std::map<std::string, std::string, std::less<>> memoryFiles_;
    std::unique_ptr<Clipboard> clipboard_;
    bool quitRequested_ = false;
};

}  // namespace orbivore::engine
