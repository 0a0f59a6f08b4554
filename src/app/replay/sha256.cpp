/*
 * Feeds bytes to nettle's SHA-256 context and takes the digest out, in pieces through the builder
 * or in one call.
 */
#include "app/replay/sha256.h"

namespace orbivore::app {

Sha256Builder::Sha256Builder() {
    sha256_init(&context_);
}

void Sha256Builder::add(std::string_view bytes) {
    sha256_update(&context_, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
}

Sha256 Sha256Builder::finish() {
    Sha256 digest{};
    sha256_digest(&context_, digest.size(), digest.data());
    return digest;
}

Sha256 sha256(std::string_view bytes) {
    Sha256Builder builder;
    builder.add(bytes);
    return builder.finish();
}

std::string toHex(const Sha256& digest) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * digest.size());
    for (std::uint8_t byte : digest) {
        // The high half comes first: 0xA7 gives "a", then "7".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

}  // namespace orbivore::app
