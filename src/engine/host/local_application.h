#pragma once
// The application on this machine: a data folder for plain text files, and quitting.

#include <filesystem>
#include <map>

#include "platform/application.h"

namespace orbivore::engine {

class LocalApplication final : public Application {
public:
    // An empty folder keeps files in memory only (tests).
    explicit LocalApplication(std::filesystem::path dataFolder);

    void quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }
    const std::string& dataFolder() const override { return folderText_; }
    std::optional<std::string> readTextFile(std::string_view fileName) const override;
    bool writeTextFile(std::string_view fileName, std::string_view text) override;
    bool fileExists(std::string_view fileName) const override;

private:
    std::filesystem::path folder_;
    std::string folderText_;
    std::map<std::string, std::string, std::less<>> memoryFiles_;
    bool quitRequested_ = false;
};

}  // namespace orbivore::engine
