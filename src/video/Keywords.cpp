#include "core/content/Trim.h"
#include "platform/TextCase.h"
#include "platform/UnicodeRegex.h"
#include "theme/CharacterCount.h"
#include "video/InteractiveVideoBuilder.h"

#include <algorithm>
#include <array>

namespace qb::InteractiveVideoBuilder {

namespace {

constexpr std::size_t kMaxKeywords = 4;

// Acronyms (TCP, IPV4), prefix lengths (/24), years and numbers with a unit (50 Hz, 230V).
// Word boundaries follow Unicode, so "32 bitů" is no term.
constexpr std::string_view kTermPattern =
    R"(\b([A-Z]{2,6}\d?|/\d{1,2}|\d{4}|\d+\s?(?:Hz|kHz|MHz|GHz|V|A|W|J|N|Ω|kg|m/s|°C|%|bit|B|KB|MB|GB))\b)";

// Labels that introduce a kind of line rather than name its subject.
constexpr std::array<std::string_view, 4> kGenericLabels = {"tip", "cíl", "příklad", "pozor"};

class KeywordList {
public:
    bool full() const { return m_keywords.size() >= kMaxKeywords; }
    std::size_t size() const { return m_keywords.size(); }

    void offer(std::string_view candidate) {
        const std::string_view trimmed = trimWhitespace(candidate);
        if (trimmed.empty() || full() ||
            std::find(m_keywords.begin(), m_keywords.end(), trimmed) != m_keywords.end())
            return;
        m_keywords.emplace_back(trimmed);
    }

    std::vector<std::string> take() { return std::move(m_keywords); }

private:
    std::vector<std::string> m_keywords;
};

// The text before the first colon, en dash or em dash; nothing without one.
std::optional<std::string_view> labelBeforeSeparator(std::string_view text) {
    std::size_t cut = std::string_view::npos;
    for (std::string_view separator : {":", "\u2013", "\u2014"})
        cut = std::min(cut, text.find(separator));
    if (cut == std::string_view::npos)
        return std::nullopt;
    return text.substr(0, cut);
}

bool isUsableLabel(std::string_view label) {
    const std::size_t length = characterCount(label);
    if (length < 2 || length > 24)
        return false;
    const std::string lower = lowercased(label);
    return std::find(kGenericLabels.begin(), kGenericLabels.end(), lower) == kGenericLabels.end();
}

// The title split at spaces, commas, dashes, colons and parentheses.
std::vector<std::string_view> titlePieces(std::string_view title) {
    static constexpr std::array<std::string_view, 7> kBreaks = {" ", ",", "\u2013", "\u2014",
                                                                ":", "(", ")"};
    std::vector<std::string_view> pieces;
    std::size_t pieceStart = 0;
    for (std::size_t at = 0; at < title.size();) {
        std::size_t breakLength = 0;
        for (auto mark : kBreaks)
            if (title.substr(at).starts_with(mark))
                breakLength = mark.size();
        if (breakLength == 0) {
            ++at;
            continue;
        }
        pieces.push_back(title.substr(pieceStart, at - pieceStart));
        at += breakLength;
        pieceStart = at;
    }
    pieces.push_back(title.substr(pieceStart));
    return pieces;
}

} // namespace

std::vector<std::string> extractKeywords(std::string_view title,
                                         const std::vector<std::string>& beats,
                                         const std::optional<std::string>& tip) {
    std::vector<std::string_view> texts{title};
    if (tip)
        texts.emplace_back(*tip);
    texts.insert(texts.end(), beats.begin(), beats.end());

    KeywordList keywords;
    for (auto text : texts) {
        if (keywords.full())
            break;
        if (auto label = labelBeforeSeparator(text)) {
            const auto trimmed = trimWhitespace(*label);
            if (isUsableLabel(trimmed))
                keywords.offer(trimmed);
        }
    }

    static const UnicodeRegex terms(kTermPattern);
    for (auto text : texts) {
        if (keywords.full())
            break;
        for (auto match : terms.findAll(text))
            keywords.offer(match);
    }

    if (keywords.size() < 3) {
        for (auto piece : titlePieces(title)) {
            const std::size_t length = characterCount(piece);
            if (length >= 3 && length <= 18)
                keywords.offer(piece);
        }
    }
    return keywords.take();
}

} // namespace qb::InteractiveVideoBuilder
