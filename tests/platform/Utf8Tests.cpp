#include "platform/TextCase.h"
#include "platform/TextFold.h"
#include "platform/UniText.h"
#include "platform/Utf8.h"
#include "support/Utf8Cases.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qb {
namespace {

using test::utf8Cases;

TEST(Utf8, ReadsEachIllFormedSubpartAsOneReplacement) {
    for (const auto& c : utf8Cases()) {
        std::string written;
        std::vector<std::size_t> spans;
        for (std::size_t at = 0; at < c.bytes.size();) {
            const Utf8Scalar scalar = utf8ScalarAt(c.bytes, at);
            appendUtf8(written, scalar.value);
            spans.push_back(scalar.length);
            at += scalar.length;
        }
        EXPECT_EQ(written, c.readsAs) << c.what;
        EXPECT_EQ(spans, c.spans) << c.what;
    }
}

// Counting and cutting by scalars take each ill-formed subpart as one, as the reader does.
TEST(Utf8, CountsAndCutsByTheReadersScalars) {
    for (const auto& c : utf8Cases()) {
        const std::string text = c.bytes + "z";
        EXPECT_EQ(utf8ScalarCount(text), c.spans.size() + 1) << c.what;
        std::size_t bytes = 0;
        for (std::size_t k = 0; k <= c.spans.size(); ++k) {
            EXPECT_EQ(utf8Prefix(text, k), text.substr(0, bytes)) << c.what << ", " << k;
            if (k < c.spans.size())
                bytes += c.spans[k];
        }
        EXPECT_EQ(utf8Prefix(text, c.spans.size() + 5), text) << c.what;
    }
}

TEST(Utf8, ReadsNoFurtherThanTheText) {
    // The view ends inside a sequence that its underlying bytes would complete.
    const std::string bytes = "a\xC5\xBE";
    const Utf8Scalar cut = utf8ScalarAt(std::string_view(bytes).substr(0, 2), 1);
    EXPECT_EQ(cut.value, kReplacementCharacter);
    EXPECT_EQ(cut.length, 1u);
}

TEST(Utf8, WritesScalarsAndReplacesWhatIsNotOne) {
    struct Case {
        char32_t scalar;
        std::string written;
    };
    const std::vector<Case> cases = {
        {U'a', "a"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {U'ž', "\xC5\xBE"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},   // a surrogate
        {0xDFFF, "\xEF\xBF\xBD"},   // a surrogate
        {0x110000, "\xEF\xBF\xBD"}, // past the last scalar
    };
    for (const auto& c : cases) {
        std::string out = "x";
        appendUtf8(out, c.scalar);
        EXPECT_EQ(out, "x" + c.written) << std::hex << static_cast<unsigned>(c.scalar);
    }
}

// The text helpers built on the reader treat bad bytes as the replacement in their place.
TEST(Utf8, TextHelpersReadIllFormedBytesAsTheReplacement) {
    for (const auto& c : utf8Cases()) {
        EXPECT_EQ(uni::encodeUtf8(uni::decodeUtf8(c.bytes)), c.readsAs) << c.what;
        EXPECT_EQ(uni::decodeUtf8(c.bytes).size(), c.spans.size()) << c.what;
        EXPECT_EQ(lowercased("A" + c.bytes), "a" + c.readsAs) << c.what;
        std::u32string folded;
        std::u32string foldedReplacement;
        uni::appendFoldedUtf8(c.bytes, folded);
        uni::appendFoldedUtf8(c.readsAs, foldedReplacement);
        EXPECT_EQ(folded, foldedReplacement) << c.what;
    }
}

} // namespace
} // namespace qb
