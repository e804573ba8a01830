#include "ui/web/SessionSecret.h"

#include "platform/SecureRandom.h"

#include <openssl/crypto.h>

namespace qb::ui {

std::optional<std::string> makeSessionSecret() {
    return randomHexToken(32);
}

bool secretsEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size() || a.empty())
        return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace qb::ui
