#pragma once
// The primitives of the replay format (docs/replays.md): unsigned LEB128 varints, zigzag
// varints for signed numbers, IEEE floats by their bits in little-endian order, and texts
// as a varint length and their bytes.
//
// The reader never reads past its bytes and never trusts a count: a count of things that
// each take at least one byte cannot be larger than the bytes left. The first thing that
// does not fit marks it failed with the offset and what was read; every read after that
// gives zero or empty, so a decoder checks once per section.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/replay/sha256.h"

namespace orbivore::app {

class ByteWriter {
public:
    void byte(std::uint8_t value) { bytes_ += static_cast<char>(value); }
    void varint(std::uint64_t value);
    void signedVarint(std::int64_t value);
    void float32(float value);
    void float64(double value);
    void text(std::string_view value);
    void digest(const Sha256& value);
    void raw(std::string_view bytes) { bytes_ += bytes; }

    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint8_t byte(std::string_view what);
    std::uint64_t varint(std::string_view what);
    std::int64_t signedVarint(std::string_view what);
    float float32(std::string_view what);
    double float64(std::string_view what);
    std::string text(std::string_view what);
    Sha256 digest(std::string_view what);
    // A count of things that take at least `bytesEach` bytes each.
    std::uint64_t count(std::string_view what, std::uint64_t bytesEach = 1);
    // Marks the reader failed at the current offset, as a read that does not fit does.
    void fail(std::string_view problem);

    bool failed() const { return !problem_.empty(); }
    const std::string& problem() const { return problem_; }
    std::size_t offset() const { return at_; }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    std::string problem_;
};

}  // namespace orbivore::app
