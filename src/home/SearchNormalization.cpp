#include "home/SearchNormalization.h"

#include "core/answers/AnswerMatching.h"
#include "platform/UniText.h"
#include "platform/Utf8.h"

#include <array>
#include <cstdint>
#include <optional>

namespace qb {

namespace {

// The characters the table covers: Basic Latin, Latin-1 Supplement and Latin Extended-A
// (English, Czech, German), and the punctuation, super- and subscripts, letterlike symbols,
// arrows and mathematical operators between U+2000 and U+22FF that titles hold (dashes,
// quotes, ellipses, "→", "√", "₂").
constexpr char32_t latinEnd = 0x180;
constexpr char32_t symbolsStart = 0x2000;
constexpr char32_t symbolsEnd = 0x2300;
constexpr std::size_t tableSize = latinEnd + (symbolsEnd - symbolsStart);

std::size_t slotOf(char32_t c) {
    return c < latinEnd ? c : latinEnd + (c - symbolsStart);
}

// What one character of the table becomes. A character is taken into the table only when it
// stands as a character of its own beside letters (no combining mark, joiner or prefix):
// then it is lowered, spelt and decomposed alone, whatever stands beside it, as no character
// here lowers differently in context. CR LF, the one pair that joins, are both blanks.
struct Folding {
    enum class Kind : std::uint8_t { dropped, blank, letters, elsewhere };
    Kind kind = Kind::dropped;
    std::uint8_t size = 0;
    std::array<char, 6> letters{};
};

using FoldingTable = std::array<Folding, tableSize>;

bool standsAlone(char32_t c) {
    const std::u32string before{U'a', c};
    const std::u32string after{c, U'a'};
    return UniText(before).size() == 2 && UniText(after).size() == 2;
}

Folding foldingOf(char32_t c) {
    Folding folding;
    if (!standsAlone(c)) {
        folding.kind = Folding::Kind::elsewhere;
        return folding;
    }
    if (uni::isWhitespaceOrNewline(c)) {
        folding.kind = Folding::Kind::blank;
        return folding;
    }
    const std::string alone = normalizeAnswer(uni::encodeUtf8(std::u32string(1, c)));
    if (alone.empty())
        return folding;
    // Letters that would split into words, or more of them than the entry holds, are left to
    // normalizeAnswer; no character of the table does either today.
    if (alone.size() > folding.letters.size() || alone.find(' ') != std::string::npos) {
        folding.kind = Folding::Kind::elsewhere;
        return folding;
    }
    folding.kind = Folding::Kind::letters;
    folding.size = static_cast<std::uint8_t>(alone.size());
    std::copy(alone.begin(), alone.end(), folding.letters.begin());
    return folding;
}

FoldingTable makeTable() {
    FoldingTable table;
    for (char32_t c = 0; c < latinEnd; ++c)
        table[slotOf(c)] = foldingOf(c);
    for (char32_t c = symbolsStart; c < symbolsEnd; ++c)
        table[slotOf(c)] = foldingOf(c);
    return table;
}

const FoldingTable& foldingTable() {
    static const FoldingTable table = makeTable();
    return table;
}

// The scalar at `i` when it is one the table covers; `i` then moves past it. Ill-formed bytes
// read as U+FFFD, which the table leaves to normalizeAnswer.
std::optional<char32_t> nextInTable(std::string_view text, std::size_t& i) {
    const Utf8Scalar scalar = utf8ScalarAt(text, i);
    const char32_t c = scalar.value;
    if (c >= latinEnd && (c < symbolsStart || c >= symbolsEnd))
        return std::nullopt;
    i += scalar.length;
    return c;
}

} // namespace

std::string normalizeForSearch(std::string_view text) {
    const FoldingTable& table = foldingTable();
    std::string out;
    out.reserve(text.size());
    bool lastWasBlank = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<char32_t> c = nextInTable(text, i);
        if (!c)
            return normalizeAnswer(text);
        const Folding& folding = table[slotOf(*c)];
        switch (folding.kind) {
        case Folding::Kind::dropped:
            break;
        case Folding::Kind::blank:
            if (!out.empty() && !lastWasBlank)
                out.push_back(' ');
            lastWasBlank = true;
            break;
        case Folding::Kind::letters:
            out.append(folding.letters.data(), folding.size);
            lastWasBlank = false;
            break;
        case Folding::Kind::elsewhere:
            return normalizeAnswer(text);
        }
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

} // namespace qb
