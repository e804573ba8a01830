#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// Where the code verifier's randomness comes from; nothing when the source fails.
using RandomSource = std::function<std::optional<std::vector<uint8_t>>(size_t count)>;

// A PKCE code verifier (RFC 7636): 32 random bytes in base64url without padding, 43
// characters. Nothing when no secure random bytes can be had: a guessable verifier would
// defeat its purpose, so there is no weaker fallback.
std::optional<std::string> generateCodeVerifier(const RandomSource& random);

// The S256 challenge of a verifier: base64url (no padding) of the SHA-256 of its bytes.
std::string codeChallenge(std::string_view verifier);

} // namespace qb
