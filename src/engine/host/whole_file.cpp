#include "engine/host/whole_file.h"

#include <fstream>
#include <iterator>

namespace orbivore::engine {

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::string bytes;
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (size > 0 && in) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), size);
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        if (!in) return bytes;  // the whole file, or all it held by now
    }
    // A file whose size is not known beforehand, or one that grew while it was read.
    in.clear();
    bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return bytes;
}

}  // namespace orbivore::engine
