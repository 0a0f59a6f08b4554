#include "engine/host/whole_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace orbivore::engine {

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    // Known for a regular file only: a folder or a device says nothing of its size.
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(file, unknown);
    if (!unknown && size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        if (!in) return bytes;  // all it held by now
    }
    // A file whose size is not known beforehand, or the rest of one that grew meanwhile. The
    // stream throws when the system refuses the read (a folder under a file's name).
    in.clear();
    try {
        bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace orbivore::engine
