#pragma once
// The warning and error lines of a run, each kept once with how often it came, for the run
// summary. A component that warns every frame would otherwise grow the list without end: a
// line logged again only adds to its count, and past kKeptLines different lines the rest
// are only counted.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orbivore::engine {

class WarningTally {
public:
    static constexpr std::size_t kKeptLines = 1000;

    // Counts `line` and returns how many times it has come so far, this time included (0
    // when it is one of the lines past the kept ones).
    std::uint64_t add(std::string_view line);

    // Each kept line once, in the order they first came; a line that came more than once
    // ends with " (logged N times)". When lines went unkept, a last line says how many.
    std::vector<std::string> lines() const;

    // Lines kept that came more than once, with their counts, in the order they first came.
    std::vector<std::pair<std::string, std::uint64_t>> repeated() const;

private:
    struct Entry {
        std::string line;
        std::uint64_t count = 0;
    };
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, std::less<>> indexOf_;
    std::uint64_t unkept_ = 0;
};

}  // namespace orbivore::engine
