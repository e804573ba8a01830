#include "platform/SecureRandom.h"

#include "platform/Hex.h"

#include <climits>
#include <openssl/crypto.h>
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

std::optional<std::string> randomHexToken(size_t byteCount) {
    auto bytes = secureRandomBytes(byteCount);
    if (!bytes)
        return std::nullopt;
    std::string token = toHex(*bytes);
    OPENSSL_cleanse(bytes->data(), bytes->size());
    return token;
}

} // namespace qb
