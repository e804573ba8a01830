/*
 * Encodes bytes with OpenSSL's Base64 routine, then rewrites the result for use in URLs.
 */
#include "platform/Base64Url.h"

#include <openssl/evp.h>
#include <vector>

namespace qb {

std::string base64UrlEncode(std::string_view bytes) {
    // Four characters per started group of three bytes, plus the closing NUL that EVP_EncodeBlock
    // writes: 4 bytes need 4 * 2 + 1 = 9.
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    int written = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    std::string text;
    text.reserve(static_cast<size_t>(written));
    for (int i = 0; i < written; ++i) {
        char c = static_cast<char>(out[static_cast<size_t>(i)]);
        if (c == '=')
            continue;
        // The single byte 0xFF, encoded as "/w==", comes out as "_w".
        text.push_back(c == '+' ? '-' : c == '/' ? '_' : c);
    }
    return text;
}

} // namespace qb
