#include "core/study/SmartExplain.h"

#include "core/content/JsonAccess.h"
#include "core/content/Trim.h"
#include "platform/TextFold.h"
#include "platform/UniText.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qb::SmartExplain {

namespace {

using Json = nlohmann::json;

// A word longer than this scores 3 when shared and 1 when it begins a word of the text.
constexpr std::size_t kShortWord = 4;
constexpr std::size_t kPrefixLength = 5;
// No stop word is longer, so longer words are never looked up.
constexpr std::size_t kLongestStopWord = 5;

bool isWordScalar(char32_t c) {
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    }
    return uni::isAlphanumeric(c);
}

// Marks ride on the character before them; nothing below U+0300 is one.
bool startsCharacter(char32_t c) {
    return c < 0x300 || !uni::isMark(c);
}

// A run of letters, marks and digits of a folded text: its UTF-8, its length in characters and
// the byte length of its first five characters (0 when it is shorter).
struct Word {
    std::string_view text;
    std::size_t characters = 0;
    std::size_t prefixBytes = 0;

    std::string_view prefix() const { return text.substr(0, prefixBytes); }
    bool isStopWord() const { return characters <= kLongestStopWord && stopWords().contains(text); }
};

// Splits texts into their words, folded (no letter case, no accents), reusing its buffers
// from text to text. Words of one character never count; stop words are left to the caller.
class WordReader {
public:
    // Calls `visit` with every word of at least two characters, in order, repeats included.
    template <typename Visit>
    void read(std::string_view text, Visit& visit) {
        std::size_t i = 0;
        while (i < text.size()) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x80) {
                step(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte, visit);
                ++i;
                continue;
            }
            // Runs of other scalars fold in one go.
            std::size_t end = i;
            while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80) {
                ++end;
            }
            m_folded.clear();
            uni::appendFoldedUtf8(text.substr(i, end - i), m_folded);
            for (char32_t c : m_folded) {
                step(c, visit);
            }
            i = end;
        }
        finish(visit);
    }

private:
    template <typename Visit>
    void step(char32_t c, Visit& visit) {
        if (!isWordScalar(c)) {
            finish(visit);
            return;
        }
        if (startsCharacter(c) && ++m_characters == kPrefixLength + 1) {
            m_prefixBytes = m_word.size();
        }
        appendUtf8(m_word, c);
    }

    template <typename Visit>
    void finish(Visit& visit) {
        if (m_characters >= kPrefixLength && m_prefixBytes == 0) {
            m_prefixBytes = m_word.size();
        }
        if (m_characters >= 2) {
            visit(Word{m_word, m_characters, m_prefixBytes});
        }
        m_word.clear();
        m_characters = 0;
        m_prefixBytes = 0;
    }

    std::string m_word; // cleared, not freed, from word to word
    std::size_t m_characters = 0;
    std::size_t m_prefixBytes = 0;
    std::u32string m_folded;
};

// Indices of query words by the byte length of a key, so that a word of a text is compared
// with the few query words of its own length only.
class LengthIndex {
public:
    void add(std::string_view key, std::size_t index) {
        if (m_byLength.size() <= key.size()) {
            m_byLength.resize(key.size() + 1);
        }
        m_byLength[key.size()].push_back(index);
    }
    bool empty() const { return m_byLength.empty(); }
    const std::vector<std::size_t>* candidates(std::string_view key) const {
        return key.size() < m_byLength.size() ? &m_byLength[key.size()] : nullptr;
    }

private:
    std::vector<std::vector<std::size_t>> m_byLength;
};

// The query prepared for scoring many texts: each word's weight, and the query words a word
// of a text can equal or, for the long ones, begin like.
class Scorer {
public:
    explicit Scorer(const Tokens& query) {
        m_words.reserve(query.size());
        WordReader reader;
        for (const std::string& token : query) {
            QueryWord word{token, {}, 0};
            auto measure = [&word](const Word& w) {
                // A token is one word; one that is not (a hand-made set) keeps its first.
                if (word.characters == 0) {
                    word.characters = w.characters;
                    word.prefix = std::string(w.prefix());
                }
            };
            reader.read(token, measure);
            if (word.characters == 0) {
                word.characters = UniText::fromUtf8(token).size();
            }
            const std::size_t index = m_words.size();
            m_exact.add(word.text, index);
            if (word.isLong() && !word.prefix.empty()) {
                m_prefixes.add(word.prefix, index);
            }
            m_words.push_back(std::move(word));
        }
    }

    bool empty() const { return m_words.empty(); }

    int score(std::string_view text) {
        if (m_words.empty() || text.empty()) {
            return 0;
        }
        begin();
        add(text);
        return total();
    }

    // A slide or note: its title, its tip (for a slide) and its lines, as one text joined by
    // blanks. No word spans two of them, so each is read on its own, where it lies.
    int score(const J& entry, bool withTip) {
        if (m_words.empty()) {
            return 0;
        }
        begin();
        forEachEntryText(entry, withTip, [this](std::string_view text) { add(text); });
        return total();
    }

    template <typename Each>
    static void forEachEntryText(const J& entry, bool withTip, Each&& each) {
        if (const Json* title = jsonAt(entry, "title"); title && title->is_string()) {
            each(title->get_ref<const std::string&>());
        } else {
            each(entry.str("title")); // a number's text, or nothing
        }
        if (withTip) {
            if (auto tip = entry.strOrNull("tip")) {
                each(*tip);
            }
        }
        if (const Json* lines = jsonAt(entry, "lines"); lines && lines->is_array()) {
            for (const Json& line : *lines) {
                if (line.is_string() && !line.get_ref<const std::string&>().empty()) {
                    each(line.get_ref<const std::string&>());
                }
            }
        }
    }

private:
    struct QueryWord {
        std::string text;
        std::string prefix;
        std::size_t characters = 0;

        bool isLong() const { return characters > kShortWord; }
    };

    void begin() {
        m_shared.assign(m_words.size(), false);
        m_begun.assign(m_words.size(), false);
    }

    void add(std::string_view text) {
        auto visit = [this](const Word& word) {
            if (const auto* same = m_exact.candidates(word.text)) {
                for (std::size_t index : *same) {
                    const std::string& candidate = m_words[index].text;
                    // The first byte rules out most candidates before a full compare.
                    if (candidate[0] == word.text[0] && candidate == word.text &&
                        !word.isStopWord()) {
                        m_shared[index] = true;
                    }
                }
            }
            if (word.prefixBytes == 0 || m_prefixes.empty()) {
                return;
            }
            if (const auto* begun = m_prefixes.candidates(word.prefix())) {
                for (std::size_t index : *begun) {
                    const std::string& candidate = m_words[index].prefix;
                    if (candidate[0] == word.text[0] && candidate == word.prefix() &&
                        !word.isStopWord()) {
                        m_begun[index] = true;
                    }
                }
            }
        };
        m_reader.read(text, visit);
    }

    int total() const {
        int total = 0;
        for (std::size_t i = 0; i < m_words.size(); ++i) {
            if (m_shared[i]) {
                total += m_words[i].isLong() ? 3 : 2;
            } else if (m_words[i].isLong() && m_begun[i]) {
                total += 1;
            }
        }
        return total;
    }

    std::vector<QueryWord> m_words;
    LengthIndex m_exact;
    LengthIndex m_prefixes;
    std::vector<bool> m_shared;
    std::vector<bool> m_begun;
    WordReader m_reader;
};

std::optional<std::string> presentText(std::string text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

// The slide or note an explanation is taken from, copied out once it is chosen.
struct Source {
    std::optional<std::string> title;
    std::optional<std::string> tip;
    std::vector<std::string> lines;
};

Source sourceOf(const J& entry, bool isSlide) {
    return Source{presentText(entry.str("title")), isSlide ? entry.strOrNull("tip") : std::nullopt,
                  entry.strs("lines")};
}

// The lines that match best, at most two; equal scores keep the entry's order.
std::vector<std::string> bestLines(Scorer& scorer, std::vector<std::string> lines) {
    std::vector<std::pair<int, std::size_t>> ranked;
    ranked.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ranked.emplace_back(scorer.score(lines[i]), i);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> points;
    for (std::size_t i = 0; i < ranked.size() && i < 2; ++i) {
        points.push_back(std::move(lines[ranked[i].second]));
    }
    return points;
}

} // namespace

const Tokens& stopWords() {
    static const Tokens words = {
        "a",    "i",     "o",     "u",     "v",    "s",    "z",    "k",    "na",    "do",   "od",
        "po",   "pro",   "pri",   "bez",   "nad",  "pod",  "je",   "jsou", "byl",   "byla", "bylo",
        "byt",  "se",    "si",    "to",    "ten",  "ta",   "ty",   "co",   "jak",   "kde",  "kdy",
        "kdo",  "ktery", "ktera", "ktere", "neni", "ale",  "nebo", "jako", "jen",   "kdyz", "ze",
        "ve",   "the",   "and",   "for",   "with", "that", "this", "what", "which", "are",  "was",
        "were", "from",  "into",  "not",   "but",  "how",  "does", "why",  "who",   "when", "where",
        "can",  "has",   "have",  "its",   "your",
    };
    return words;
}

Tokens tokenize(std::string_view text) {
    Tokens tokens;
    WordReader reader;
    auto keep = [&tokens](const Word& word) {
        if (!word.isStopWord()) {
            tokens.emplace(word.text);
        }
    };
    reader.read(text, keep);
    return tokens;
}

int scoreOverlap(const Tokens& query, std::string_view text) {
    if (query.empty() || text.empty()) {
        return 0;
    }
    Scorer scorer(query);
    return scorer.score(text);
}

SmartExplanation explain(std::string_view prompt, std::string_view correctText,
                         std::optional<std::string_view> explicitExpl, const JList& slides,
                         const JList& notes) {
    std::string question(prompt);
    question.append(" ").append(correctText);
    Scorer scorer(tokenize(question));

    SmartExplanation result;
    if (explicitExpl) {
        result.explicitExpl = presentText(std::string(trimWhitespace(*explicitExpl)));
    }

    // Slides first, then notes; only a higher score replaces the entry chosen so far.
    int best = 0;
    std::optional<Source> chosen;
    if (!scorer.empty()) {
        for (const JList* entries : {&slides, &notes}) {
            const bool isSlide = entries == &slides;
            for (const J& entry : *entries) {
                const int score = scorer.score(entry, isSlide);
                if (score > best) {
                    best = score;
                    chosen = sourceOf(entry, isSlide);
                }
            }
        }
    }

    if (best > 0 && chosen && !chosen->lines.empty()) {
        result.sourceTitle = chosen->title;
        result.tip = chosen->tip;
        result.points = bestLines(scorer, std::move(chosen->lines));
    } else if (!slides.empty()) {
        // No match at all: the first slide stands in.
        Source first = sourceOf(slides.front(), true);
        result.sourceTitle = first.title;
        result.tip = first.tip;
        first.lines.resize(std::min<std::size_t>(first.lines.size(), 2));
        result.points = std::move(first.lines);
    } else if (best > 0 && chosen) {
        result.sourceTitle = chosen->title;
    }
    return result;
}

} // namespace qb::SmartExplain
