#include "platform/Base64Url.h"
#include "platform/Hex.h"
#include "platform/PercentEncoding.h"
#include "platform/SecureRandom.h"
#include "platform/Sha256.h"
#include "platform/Url.h"
#include "platform/Utf16Positions.h"
#include "platform/Utf8Validation.h"
#include "support/Utf8Cases.h"

#include <gtest/gtest.h>

TEST(Hex, WritesTwoLowerCaseDigitsPerByte) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::string hex;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{0x00}, "00"},
        {{0x09, 0x0a, 0x0f, 0x10, 0xa0, 0xf0, 0xff}, "090a0f10a0f0ff"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qb::toHex(c.bytes), c.hex) << c.hex;
}

TEST(Sha256, MatchesPublishedVectors) {
    EXPECT_EQ(qb::toHex(qb::sha256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(qb::toHex(qb::sha256("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(Base64Url, UsesTheUrlAlphabetWithoutPadding) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    std::vector<Case> cases = {
        {"", ""},
        {"f", "Zg"},
        {"fo", "Zm8"},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "-_-_"}, // "+/+/" in the standard alphabet
    };
    for (const auto& c : cases)
        EXPECT_EQ(qb::base64UrlEncode(c.bytes), c.expected);
}

TEST(SecureRandom, GivesTheBytesAskedFor) {
    auto first = qb::secureRandomBytes(32);
    auto second = qb::secureRandomBytes(32);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 32u);
    EXPECT_NE(*first, *second);
}

TEST(SecureRandom, TokensAreFreshHexOfTheBytesAskedFor) {
    auto first = qb::randomHexToken(16);
    auto second = qb::randomHexToken(16);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 32u);
    EXPECT_EQ(first->find_first_not_of("0123456789abcdef"), std::string::npos) << *first;
    EXPECT_NE(*first, *second);
    EXPECT_EQ(qb::randomHexToken(0), std::string());
}

TEST(PercentEncoding, EncodesEverythingOutsideTheUnreservedSet) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    std::vector<Case> cases = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"quillbrook://auth-callback", "quillbrook%3A%2F%2Fauth-callback"},
        {"a b+c&d=e?f#g", "a%20b%2Bc%26d%3De%3Ff%23g"},
        {"Š", "%C5%A0"},
        {std::string("\0\n", 2), "%00%0A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qb::percentEncode(c.text), c.encoded);
        EXPECT_EQ(qb::percentDecode(c.encoded), c.text);
    }
    EXPECT_EQ(qb::percentDecode("100%"), "100%");
    EXPECT_EQ(qb::percentDecode("%zz%4"), "%zz%4");
    EXPECT_EQ(qb::percentDecode("a+b"), "a+b");
}

TEST(PercentEncoding, ALimitCutsOnlyBetweenWholeCharacters) {
    // A file name of one-, two- and four-byte characters and a stray byte.
    std::string const name = "Pozn\xC3\xA1mky \xF0\x9F\x93\x9D k\xC5\xAF\xC5\x88\xFF.txt";
    std::string const whole = qb::percentEncode(name);
    for (size_t limit = 0; limit <= whole.size() + 1; ++limit) {
        std::string const cut = qb::percentEncode(name, limit);
        SCOPED_TRACE(limit);
        EXPECT_LE(cut.size(), limit);
        EXPECT_EQ(whole.rfind(cut, 0), 0u) << "a prefix of the whole encoding";
        // Never the start of an escape or of a character without its end.
        std::string const decoded = qb::percentDecode(cut);
        EXPECT_EQ(qb::percentEncode(decoded), cut);
        EXPECT_EQ(name.rfind(decoded, 0), 0u);
        if (decoded.size() < name.find('\xFF')) {
            EXPECT_TRUE(qb::isValidUtf8(decoded)) << cut;
        }
    }
    EXPECT_EQ(qb::percentEncode(name, whole.size()), whole);
    EXPECT_EQ(qb::percentEncode("\xC5\xA0x", 5), "")
        << "the two escapes of one character go together";
    EXPECT_EQ(qb::percentEncode("a\xC5\xA0", 6), "a");
}

TEST(Url, SplitsAbsoluteUrlsAndNamesTheirOrigin) {
    auto web = qb::parseUrl("HTTPS://Example.COM/auth/v1/user?x=1#frag");
    ASSERT_TRUE(web);
    EXPECT_EQ(web->scheme, "https");
    EXPECT_EQ(web->host, "example.com");
    EXPECT_EQ(web->port, 443);
    EXPECT_EQ(web->path, "/auth/v1/user");
    EXPECT_EQ(web->query, "x=1");
    EXPECT_EQ(web->fragment, "frag");
    EXPECT_EQ(web->origin(), "https://example.com:443");
    EXPECT_EQ(qb::parseUrl("https://example.com:443/other")->origin(), web->origin());
    EXPECT_NE(qb::parseUrl("https://example.com:8443/")->origin(), web->origin());
    EXPECT_NE(qb::parseUrl("http://example.com/")->origin(), web->origin());

    auto callback = qb::parseUrl("quillbrook://auth-callback#code=abc");
    ASSERT_TRUE(callback);
    EXPECT_EQ(callback->scheme, "quillbrook");
    EXPECT_EQ(callback->host, "auth-callback");
    EXPECT_FALSE(callback->query);
    EXPECT_EQ(callback->fragment, "code=abc");

    for (const char* bad : {"", "no scheme", "https://", "https://exa mple.com/"})
        EXPECT_FALSE(qb::parseUrl(bad)) << bad;
}

TEST(Url, KnowsTheLoopbackHosts) {
    for (const char* host : {"127.0.0.1", "localhost", "LOCALHOST", "[::1]"})
        EXPECT_TRUE(qb::isLoopbackHost(host)) << host;
    for (const char* host :
         {"127.0.0.2.example.com", "example.com", "10.0.0.1", "localhost.example.com"})
        EXPECT_FALSE(qb::isLoopbackHost(host)) << host;
}

TEST(Utf8Validation, AcceptsWellFormedTextOnly) {
    EXPECT_TRUE(qb::isValidUtf8(""));
    EXPECT_TRUE(qb::isValidUtf8("Příliš žluťoučký kůň 🐴"));
    EXPECT_FALSE(qb::isValidUtf8("\xff"));
    EXPECT_FALSE(qb::isValidUtf8("\xc3"));         // cut short
    EXPECT_FALSE(qb::isValidUtf8("\xc0\xaf"));     // overlong "/"
    EXPECT_FALSE(qb::isValidUtf8("\xed\xa0\x80")); // a surrogate
}

TEST(Utf16Positions, CountAndCutAsSpeechAndCaptionsDo) {
    // "Čas běží 😀 dál": the emoji takes two units, so "dál" starts at unit 12.
    const std::string text = "Čas běží 😀 dál";
    EXPECT_EQ(qb::utf16Length(text), 15u);
    EXPECT_EQ(text.substr(qb::utf8OffsetOfUtf16(text, 12)), "dál");
    // A count ending inside the emoji's pair stops before it.
    EXPECT_EQ(text.substr(0, qb::utf8OffsetOfUtf16(text, 10)), "Čas běží ");
    EXPECT_EQ(qb::utf8OffsetOfUtf16(text, 100), text.size());
    EXPECT_EQ(qb::utf8OffsetOfUtf16(text, 0), 0u);
    // Each ill-formed subpart reads as one replacement character: "\xe2\x82" cut short is one.
    EXPECT_EQ(qb::utf16Length("a\xff\xe2\x82"), 3u);
    EXPECT_EQ(qb::utf16Length("\xed\xa0\x80"), 3u); // an encoded surrogate
    EXPECT_EQ(qb::utf16Length(""), 0u);
}

TEST(Utf16Positions, CountIllFormedBytesAsThePageReceivesThem) {
    for (const auto& c : qb::test::utf8Cases()) {
        // The page receives the text with U+FFFD in place of the bad bytes.
        EXPECT_EQ(qb::utf16Length(c.bytes), qb::utf16Length(c.readsAs)) << c.what;
        // Each scalar read ends at the byte where its units end.
        std::size_t end = 0;
        for (std::size_t span : c.spans) {
            end += span;
            const std::size_t units = qb::utf16Length(std::string_view(c.bytes).substr(0, end));
            EXPECT_EQ(qb::utf8OffsetOfUtf16(c.bytes, units), end) << c.what;
        }
    }
}
