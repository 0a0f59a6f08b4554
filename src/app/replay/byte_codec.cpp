/*
 * Turns numbers, texts and digests into bytes and back, a ByteReader method undoing the ByteWriter
 * method of the same name. Fields carry no tags, so a decoder must read them in the order they
 * were written. Reads check what is left before they take bytes; the first misfit goes through
 * fail, which uses up the input so that later reads run into their own end-of-file checks.
 */
#include "app/replay/byte_codec.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>

namespace orbivore::app {

namespace {

// Maps small magnitudes of either sign to small numbers: 0, -1, 1, -2 become 0, 1, 2, 3. Otherwise
// -1 would take ten varint bytes. For a negative value the right shift gives all ones, which flips
// every bit.
std::uint64_t zigzag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// The low bit holds the sign: 3 becomes 1 ^ -1, which is -2.
std::int64_t unzigzag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

template <class Unsigned>
void writeLittleEndian(std::string& bytes, Unsigned value) {
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

void ByteWriter::varint(std::uint64_t value) {
    // Seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes 0xAC
    // 0x02.
    while (value >= 0x80) {
        bytes_ += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    bytes_ += static_cast<char>(value);
}

void ByteWriter::signedVarint(std::int64_t value) {
    varint(zigzag(value));
}

void ByteWriter::float32(float value) {
    writeLittleEndian(bytes_, std::bit_cast<std::uint32_t>(value));
}

void ByteWriter::float64(double value) {
    writeLittleEndian(bytes_, std::bit_cast<std::uint64_t>(value));
}

void ByteWriter::text(std::string_view value) {
    varint(value.size());
    bytes_ += value;
}

void ByteWriter::digest(const Sha256& value) {
    bytes_.append(reinterpret_cast<const char*>(value.data()), value.size());
}

void ByteReader::fail(std::string_view problem) {
    // Only the first problem is kept, and its offset is put in the message before `at_` jumps to
    // the end.
    if (failed()) return;
    problem_ = fmt::format("at byte {}: {}", at_, problem);
    at_ = bytes_.size();
}

std::uint8_t ByteReader::byte(std::string_view what) {
    if (left() < 1) {
        fail(fmt::format("the file ends where {} should be", what));
        return 0;
    }
    return static_cast<std::uint8_t>(bytes_[at_++]);
}

std::uint64_t ByteReader::varint(std::string_view what) {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (left() < 1) {
            fail(fmt::format("the file ends inside {}", what));
            return 0;
        }
        const auto next = static_cast<std::uint8_t>(bytes_[at_++]);
        // The tenth byte may only hold the top bit of a 64-bit number.
        if (shift == 63 && next > 1) break;
        // 0xAC 0x02 gives 0x2C | (2 << 7), which is 300.
        value |= static_cast<std::uint64_t>(next & 0x7F) << shift;
        if ((next & 0x80) == 0) return value;
    }
    fail(fmt::format("{} is a number too large for 64 bits", what));
    return 0;
}

std::int64_t ByteReader::signedVarint(std::string_view what) {
    return unzigzag(varint(what));
}

float ByteReader::float32(std::string_view what) {
    if (left() < 4) {
        fail(fmt::format("the file ends inside {}", what));
        return 0;
    }
    // The cast through uint8_t below stops a negative char from spreading its sign over the higher
    // bits.
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[at_ + i])) << (8 * i);
    at_ += 4;
    return std::bit_cast<float>(bits);
}

double ByteReader::float64(std::string_view what) {
    if (left() < 8) {
        fail(fmt::format("the file ends inside {}", what));
        return 0;
    }
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes_[at_ + i])) << (8 * i);
    at_ += 8;
    return std::bit_cast<double>(bits);
}

std::string ByteReader::text(std::string_view what) {
    const std::uint64_t length = varint(what);
    if (failed()) return {};
    // Checked before the string is made, so a huge length in a short file fails without
    // allocating.
    if (length > left()) {
        fail(fmt::format("{} is {} bytes long, more than the {} left in the file", what, length, left()));
        return {};
    }
    std::string value(bytes_.substr(at_, length));
    at_ += length;
    return value;
}

Sha256 ByteReader::digest(std::string_view what) {
    Sha256 value{};
    if (left() < value.size()) {
        fail(fmt::format("the file ends inside {}", what));
        return value;
    }
    std::memcpy(value.data(), bytes_.data() + at_, value.size());
    at_ += value.size();
    return value;
}

std::uint64_t ByteReader::count(std::string_view what, std::uint64_t bytesEach) {
    const std::uint64_t value = varint(what);
    if (failed()) return 0;
    // Dividing avoids the overflow that value * bytesEach could have. With 10 bytes left and 4
    // each, 2 passes and 3 fails. `bytesEach` must not be zero.
    if (value > left() / bytesEach) {
        fail(fmt::format("{} says {}, more than the file can hold", what, value));
        return 0;
    }
    return value;
}

}  // namespace orbivore::app
