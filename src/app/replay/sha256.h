#pragma once
// SHA-256 digests, through nettle: of a replay file (kept with the leaderboard entry it
// backs), of a round's end state (kept in the replay) and of the content folder.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nettle/sha2.h>

namespace orbivore::app {

using Sha256 = std::array<std::uint8_t, 32>;

class Sha256Builder {
public:
    Sha256Builder();
    void add(std::string_view bytes);
    // The digest of everything added; the builder starts afresh after it.
    Sha256 finish();

private:
    sha256_ctx context_;
};

Sha256 sha256(std::string_view bytes);
// Lower-case hex, 64 characters.
std::string toHex(const Sha256& digest);

}  // namespace orbivore::app
