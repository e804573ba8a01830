#include "core/study/SmartExplain.h"

#include "core/content/Trim.h"
#include "platform/TextFold.h"
#include "platform/UniText.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace qb::SmartExplain {

namespace {

// A word longer than this scores 3 when shared and 1 when it begins a word of the text.
constexpr std::size_t kShortWord = 4;
constexpr std::size_t kPrefixLength = 5;
// No stop word is longer, so longer words skip the look-up.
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

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else {
        out += uni::encodeUtf8(std::u32string_view(&c, 1));
    }
}

// A word of a text: its folded UTF-8, its length in characters and the byte length of its
// first five characters (0 when it is shorter).
struct Word {
    std::string_view text;
    std::size_t characters = 0;
    std::size_t prefixBytes = 0;

    std::string_view prefix() const { return text.substr(0, prefixBytes); }
};

// Calls `visit` with every word of the text that counts, in order; repeats included.
template <typename Visit>
void forEachWord(std::string_view text, Visit&& visit) {
    const std::u32string folded = uni::foldCaseAndDiacritics(uni::decodeUtf8(text));
    std::string word;
    std::size_t characters = 0;
    std::size_t prefixBytes = 0;
    auto finish = [&] {
        if (characters >= kPrefixLength && prefixBytes == 0) {
            prefixBytes = word.size();
        }
        const bool stop = characters <= kLongestStopWord && stopWords().contains(word);
        if (characters >= 2 && !stop) {
            visit(Word{word, characters, prefixBytes});
        }
        word.clear();
        characters = 0;
        prefixBytes = 0;
    };
    for (char32_t c : folded) {
        if (!isWordScalar(c)) {
            finish();
            continue;
        }
        if (startsCharacter(c) && ++characters == kPrefixLength + 1) {
            prefixBytes = word.size();
        }
        appendUtf8(word, c);
    }
    finish();
}

// The query prepared for scoring many texts: each word's weight, and where a word of a text
// leads when it equals a query word or begins like a long one.
class Scorer {
public:
    explicit Scorer(const Tokens& query) {
        m_words.reserve(query.size());
        for (const std::string& token : query) {
            const std::size_t index = m_words.size();
            std::size_t characters = 0;
            std::size_t prefixBytes = 0;
            forEachWord(token, [&](const Word& word) {
                // A token is one word; one that is not (a hand-made set) keeps its first.
                if (characters == 0) {
                    characters = word.characters;
                    prefixBytes = word.prefixBytes;
                }
            });
            if (characters == 0) {
                characters = UniText::fromUtf8(token).size();
            }
            m_words.push_back({characters > kShortWord ? 3 : 2, characters > kShortWord});
            m_exact.emplace(token, index);
            if (characters > kShortWord && prefixBytes > 0) {
                m_prefixes[token.substr(0, prefixBytes)].push_back(index);
            }
        }
    }

    bool empty() const { return m_words.empty(); }

    int score(std::string_view text) {
        if (m_words.empty() || text.empty()) {
            return 0;
        }
        m_shared.assign(m_words.size(), false);
        m_begun.assign(m_words.size(), false);
        forEachWord(text, [this](const Word& word) {
            if (auto found = m_exact.find(word.text); found != m_exact.end()) {
                m_shared[found->second] = true;
            }
            if (word.prefixBytes == 0 || m_prefixes.empty()) {
                return;
            }
            if (auto found = m_prefixes.find(word.prefix()); found != m_prefixes.end()) {
                for (std::size_t index : found->second) {
                    m_begun[index] = true;
                }
            }
        });
        int total = 0;
        for (std::size_t i = 0; i < m_words.size(); ++i) {
            if (m_shared[i]) {
                total += m_words[i].weight;
            } else if (m_words[i].long_ && m_begun[i]) {
                total += 1;
            }
        }
        return total;
    }

private:
    struct QueryWord {
        int weight = 2;
        bool long_ = false;
    };
    std::vector<QueryWord> m_words;
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> m_exact;
    std::unordered_map<std::string, std::vector<std::size_t>, TextHash, std::equal_to<>> m_prefixes;
    std::vector<bool> m_shared;
    std::vector<bool> m_begun;
};

std::string entryText(std::string_view title, std::string_view tip,
                      const std::vector<std::string>& lines) {
    std::string text(title);
    text.append(" ").append(tip);
    for (const std::string& line : lines) {
        text.append(" ").append(line);
    }
    return text;
}

std::optional<std::string> presentText(std::string text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

// The slide or note an explanation is taken from.
struct Source {
    std::optional<std::string> title;
    std::optional<std::string> tip;
    std::vector<std::string> lines;
};

Source slideSource(const J& slide) {
    return Source{presentText(slide.str("title")), slide.strOrNull("tip"), slide.strs("lines")};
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
    forEachWord(text, [&tokens](const Word& word) { tokens.emplace(word.text); });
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

    int best = 0;
    std::optional<Source> chosen;
    if (!scorer.empty()) {
        for (const J& slide : slides) {
            Source source = slideSource(slide);
            const int score =
                scorer.score(entryText(source.title.value_or(std::string()),
                                       source.tip.value_or(std::string()), source.lines));
            if (score > best) {
                best = score;
                chosen = std::move(source);
            }
        }
        for (const J& note : notes) {
            Source source{presentText(note.str("title")), std::nullopt, note.strs("lines")};
            const int score =
                scorer.score(entryText(source.title.value_or(std::string()), {}, source.lines));
            if (score > best) {
                best = score;
                chosen = std::move(source);
            }
        }
    }

    if (best > 0 && chosen && !chosen->lines.empty()) {
        result.sourceTitle = chosen->title;
        result.tip = chosen->tip;
        result.points = bestLines(scorer, std::move(chosen->lines));
    } else if (!slides.empty()) {
        Source first = slideSource(slides.front());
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
