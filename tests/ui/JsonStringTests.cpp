#include "platform/Utf8.h"
#include "ui/render/Html.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace qb::ui;

namespace {

// The page's JSON string as its rule reads, one scalar at a time: what the encoder's word-wide
// scanning must write for every text.
std::string jsonStringByScalars(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        qb::Utf8Scalar const scalar = qb::utf8ScalarAt(text, i);
        char32_t const c = scalar.value;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == U'\u2028' || c == U'\u2029') {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
            out += buffer;
        } else {
            qb::appendUtf8(out, c);
        }
        i += scalar.length;
    }
    out += '"';
    return out;
}

std::string encoded(std::string_view text) {
    std::string out = "prefix";
    appendJsonString(out, text);
    return out;
}

// Bytes that end a plain run or look close to one that does: among them bytes whose low seven
// bits are those of a quote (0xA2), a backslash (0xDC) or a control (0x85), which a test of
// seven bits alone would take for one.
const std::vector<std::string>& trickyPieces() {
    static const std::vector<std::string> pieces{
        "\"",
        "\\",
        "\n",
        "\r",
        "\t",
        std::string(1, '\0'),
        "\x01",
        "\x1f",
        " ",
        "!",
        "#",
        "[",
        "]",
        "\x7f",
        "\xC5\xBE",             // ž
        "\xF0\x9F\x98\x80",     // an emoji
        "\xE2\x80\xA8",         // U+2028
        "\xE2\x80\xA9",         // U+2029
        "\xE2\x80\xA7",         // U+2027, beside them and plain
        "\xEF\xBF\xBD",         // U+FFFD itself
        "\xC5",                 // a letter cut short
        "\xE2\x82",             // a three-byte scalar cut short
        "\xED\xA0\x80",         // an encoded surrogate
        "\xA2",                 // a lone continuation byte, a quote in its low bits
        "\xDC\x80",             // a two-byte letter led by a backslash's low bits
        "\xDC",                 // the same lead alone
        "\x85",                 // a control's low bits
        "\xFF",                 // never UTF-8
        "<div class=\"x\">",    // markup as the renderer writes it
        "&quot;&#39;&lt;&amp;", // entities already escaped for HTML
    };
    return pieces;
}

} // namespace

// Each tricky piece at every offset of a word, before the end of the text and with the text
// ending right after it (the last bytes are read one at a time), and across the first block
// of room.
TEST(JsonStrings, WordScanningWritesWhatTheRuleWritesForEveryPieceAndOffset) {
    for (std::string const& piece : trickyPieces()) {
        for (size_t at = 0; at <= 17; ++at) {
            std::string const before(at, 'a');
            for (std::string const& text :
                 {before + piece + std::string(17 - at, 'b'), before + piece,
                  std::string(1020 - at, 'c') + piece + before + piece}) {
                EXPECT_EQ(encoded(text), "prefix" + jsonStringByScalars(text))
                    << "piece " << jsonStringByScalars(piece) << " at " << at;
            }
        }
    }
}

// Pieces side by side in any order, so that one special byte follows another within a word, a
// scalar straddles two words, and runs of every length fall between them.
TEST(JsonStrings, MixturesOfPiecesMatchTheRule) {
    std::mt19937 random(20261218);
    std::vector<std::string> const& pieces = trickyPieces();
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<size_t> run(0, 12);
    std::uniform_int_distribution<size_t> length(1, 400);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        size_t const parts = length(random);
        for (size_t i = 0; i < parts; ++i) {
            text += pieces[pick(random)];
            text.append(run(random), 'p');
        }
        ASSERT_EQ(encoded(text), "prefix" + jsonStringByScalars(text)) << "round " << round;
    }
}
