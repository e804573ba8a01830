#include "platform/SecureRandom.h"

#include "platform/Hex.h"

#include <cerrno>
#include <cstring>
#include <sys/random.h>

namespace qb {

namespace {

// Wipes `bytes` in a way the compiler may not leave out (an empty one has no storage to wipe).
void wipe(std::vector<uint8_t>& bytes) {
    if (!bytes.empty())
        ::explicit_bzero(bytes.data(), bytes.size());
}

} // namespace

// Straight from the kernel (getrandom), not through a library's generator: the window's keys
// are made on the main thread at start, and a library generator's first use loads its
// configuration and seeds itself there, several milliseconds before the window can be served.
std::optional<std::vector<uint8_t>> secureRandomBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    size_t filled = 0;
    while (filled < count) {
        // Without flags this blocks only until the kernel's pool was first seeded at boot; a
        // large request may come back short when a signal arrives, and is finished here.
        const ssize_t got = ::getrandom(bytes.data() + filled, count - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            wipe(bytes);
            return std::nullopt;
        }
        filled += static_cast<size_t>(got);
    }
    return bytes;
}

std::optional<std::string> randomHexToken(size_t byteCount) {
    auto bytes = secureRandomBytes(byteCount);
    if (!bytes)
        return std::nullopt;
    std::string token = toHex(*bytes);
    wipe(*bytes);
    return token;
}

} // namespace qb
