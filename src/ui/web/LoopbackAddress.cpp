#include "ui/web/LoopbackAddress.h"

#include "platform/SecureRandom.h"

namespace qb::ui {

std::optional<std::string> randomLoopbackAddress() {
    const auto random = secureRandomBytes(3);
    if (!random)
        return std::nullopt;
    const std::vector<uint8_t>& bytes = *random;
    // The last part stays clear of 0 and 255, and the address clear of the usual 127.0.0.1.
    int last = 1 + bytes[2] % 254;
    if (bytes[0] == 0 && bytes[1] == 0 && last == 1)
        last = 2;
    return "127." + std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
           std::to_string(last);
}

} // namespace qb::ui
