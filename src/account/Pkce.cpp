#include "account/Pkce.h"

#include "platform/Base64Url.h"
#include "platform/Sha256.h"

namespace qb {

std::optional<std::string> generateCodeVerifier(const RandomSource& random) {
    constexpr size_t byteCount = 32;
    auto bytes = random ? random(byteCount) : std::nullopt;
    if (!bytes || bytes->size() != byteCount)
        return std::nullopt;
    return base64UrlEncode(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string codeChallenge(std::string_view verifier) {
    auto digest = sha256(verifier);
    return base64UrlEncode(
        std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

} // namespace qb
