#include "ui/web/SessionSecret.h"

#include <array>
#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace qb::ui {

std::optional<std::string> makeSessionSecret() {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        return std::nullopt;
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (auto b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 0xF];
    }
    OPENSSL_cleanse(bytes.data(), bytes.size());
    return out;
}

bool secretsEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size() || a.empty())
        return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace qb::ui
