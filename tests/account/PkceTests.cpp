#include "account/Pkce.h"

#include <gtest/gtest.h>

TEST(Pkce, TheRfcExampleVerifierGivesItsPublishedChallenge) {
    // RFC 7636, Appendix B.
    std::vector<uint8_t> octets = {116, 24,  223, 180, 151, 153, 224, 37,  79,  250, 96,
                                   125, 216, 173, 187, 186, 22,  212, 37,  77,  105, 214,
                                   191, 240, 91,  88,  5,   88,  83,  132, 141, 121};
    auto verifier = qb::generateCodeVerifier([&](size_t count) {
        EXPECT_EQ(count, 32u);
        return std::optional(octets);
    });
    ASSERT_TRUE(verifier);
    EXPECT_EQ(*verifier, "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk");
    EXPECT_EQ(qb::codeChallenge(*verifier), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(Pkce, AVerifierIs43UrlSafeCharactersFromTheSecureSource) {
    auto verifier = qb::generateCodeVerifier(
        [](size_t count) { return std::optional(std::vector<uint8_t>(count, 0xFF)); });
    ASSERT_TRUE(verifier);
    EXPECT_EQ(verifier->size(), 43u);
    EXPECT_EQ(verifier->find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    EXPECT_EQ(qb::codeChallenge(*verifier).size(), 43u);
}

TEST(Pkce, NoSecureRandomnessMeansNoVerifier) {
    // No weaker fallback: a sign-in without secure random bytes must not start.
    EXPECT_FALSE(
        qb::generateCodeVerifier([](size_t) { return std::optional<std::vector<uint8_t>>(); }));
    EXPECT_FALSE(qb::generateCodeVerifier(
        [](size_t) { return std::optional(std::vector<uint8_t>(31, 1)); }));
}
