#pragma once
// A small file system of its own on a folder, for the tests of a full disk and of a
// read-only data folder: a tmpfs mounted there, unmounted when the object goes. Mounting
// needs root (CI runs the tests as root); elsewhere `mounted()` is false and the test skips.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace orbivore::testing {

class MountedFolder {
public:
    enum class Access { ReadWrite, ReadOnly };

    // A tmpfs of `bytes` at `folder`, which must exist.
    MountedFolder(std::filesystem::path folder, std::size_t bytes, Access access = Access::ReadWrite)
        : folder_(std::move(folder)) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        const unsigned long flags = access == Access::ReadOnly ? MS_RDONLY : 0;
        if (mount("tmpfs", folder_.c_str(), "tmpfs", flags, options.c_str()) == 0) {
            mounted_ = true;
        } else {
            problem_ = std::strerror(errno);
        }
    }
    MountedFolder(const MountedFolder&) = delete;
    MountedFolder& operator=(const MountedFolder&) = delete;
    ~MountedFolder() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }

    bool mounted() const { return mounted_; }
    // Why mounting failed, for the skip message.
    const std::string& problem() const { return problem_; }
    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string problem_;
};

}  // namespace orbivore::testing
