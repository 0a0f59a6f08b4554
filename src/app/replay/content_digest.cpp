/*
 * Hashes a folder into one digest: collects its regular files recursively, sorts them by relative
 * path, then feeds path, size and bytes to a single SHA-256. The sort is needed because directory
 * iteration has no fixed order.
 */
#include "app/replay/content_digest.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "app/replay/byte_codec.h"
#include "engine/host/whole_file.h"

namespace orbivore::app {

Sha256 contentDigest(const std::filesystem::path& contentFolder) {
    std::vector<std::filesystem::path> files;
    std::error_code problem;
    for (std::filesystem::recursive_directory_iterator it(contentFolder, problem), end; !problem && it != end;
         it.increment(problem)) {
        if (it->is_regular_file(problem)) files.push_back(it->path());
    }
    // Generic path strings sort the same on every machine.
    std::sort(files.begin(), files.end(), [&](const auto& left, const auto& right) {
        return left.lexically_relative(contentFolder).generic_string() <
               right.lexically_relative(contentFolder).generic_string();
    });
    Sha256Builder digest;
    for (const std::filesystem::path& file : files) {
        const std::string bytes = engine::readWholeFile(file).value_or(std::string());
        // The lengths mark where a path and a file's bytes end, so bytes moved from one file to
        // the next change the digest.
        ByteWriter entry;
        entry.text(file.lexically_relative(contentFolder).generic_string());
        entry.varint(bytes.size());
        digest.add(entry.bytes());
        digest.add(bytes);
    }
    return digest.finish();
}

}  // namespace orbivore::app
