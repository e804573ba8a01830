#include "platform/SecureRandom.h"

#include <climits>
#include <openssl/rand.h>

namespace qb {

std::optional<std::vector<uint8_t>> secureRandomBytes(size_t count) {
    if (count > INT_MAX)
        return std::nullopt;
    std::vector<uint8_t> bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        return std::nullopt;
    return bytes;
}

} // namespace qb
