#include "exercises/hangman/HangmanModel.h"

#include "core/content/TextTemplate.h"
#include "platform/UniText.h"

#include <algorithm>

namespace qb {

namespace {

// A text's characters case-folded and decomposed, for comparing without regard to case.
std::vector<std::u32string> hangmanFoldedCharacters(std::string_view text) {
    const UniText folded(uni::foldCase(uni::decodeUtf8(text)));
    std::vector<std::u32string> out;
    out.reserve(folded.size());
    for (std::size_t i = 0; i < folded.size(); ++i)
        out.push_back(uni::toNfd(folded.at(i)));
    return out;
}

std::u32string hangmanFolded(std::string_view text) {
    return uni::toNfd(uni::foldCase(uni::decodeUtf8(text)));
}

// Whether `key` appears in `word` as a run of whole characters, without regard to case.
bool hangmanContains(const std::vector<std::u32string>& word,
                     const std::vector<std::u32string>& key) {
    if (key.empty() || key.size() > word.size())
        return false;
    for (std::size_t at = 0; at + key.size() <= word.size(); ++at)
        if (std::equal(key.begin(), key.end(), word.begin() + static_cast<std::ptrdiff_t>(at)))
            return true;
    return false;
}

// The first key of the same text as `key`.
std::size_t hangmanKeyOf(const HangmanSpec& spec, std::size_t key) {
    for (std::size_t k = 0; k < key && k < spec.letters.size(); ++k)
        if (spec.letters[k] == spec.letters[key])
            return k;
    return key;
}

} // namespace

HangmanSpec HangmanSpec::read(const J& spec) {
    return {spec.strs("words"), spec.strs("tips"), spec.strs("letters")};
}

std::string HangmanModel::currentWord(const HangmanSpec& spec, std::size_t word) {
    if (word >= spec.words.size())
        return {};
    return uni::encodeUtf8(uni::toUpper(uni::decodeUtf8(spec.words[word])));
}

std::vector<HangmanCell> HangmanModel::cells(const HangmanSpec& spec) const {
    const UniText word = UniText::fromUtf8(currentWord(spec));
    std::vector<std::u32string> keys;
    keys.reserve(spec.letters.size());
    for (const std::string& letter : spec.letters)
        keys.push_back(hangmanFolded(letter));
    std::vector<HangmanCell> out;
    out.reserve(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        const std::u32string character = uni::toNfd(uni::foldCase(word.at(i)));
        const auto first = std::find(keys.begin(), keys.end(), character);
        const bool shown =
            first != keys.end() && guessed(static_cast<std::size_t>(first - keys.begin()));
        out.push_back({uni::encodeUtf8(word.at(i)), shown});
    }
    return out;
}

bool HangmanModel::keyEnabled(const HangmanSpec& spec, std::size_t key) const {
    if (key >= spec.letters.size())
        return false;
    return !m_finished && m_misses < missLimit && !guessed(hangmanKeyOf(spec, key));
}

void HangmanModel::tap(const HangmanSpec& spec, std::size_t key, const Translate& tr,
                       const std::function<void()>& onDone) {
    if (!keyEnabled(spec, key))
        return;
    key = hangmanKeyOf(spec, key);
    if (key < m_guessed.size())
        m_guessed[key] = true;
    const std::string word = currentWord(spec);
    if (!hangmanContains(hangmanFoldedCharacters(word),
                         hangmanFoldedCharacters(spec.letters[key]))) {
        ++m_misses;
        if (m_misses >= missLimit)
            m_feedback = {fillTemplate(tr("hm_fail"), {word}), "err"};
        return;
    }
    const std::vector<HangmanCell> shown = cells(spec);
    if (!std::all_of(shown.begin(), shown.end(), [](const HangmanCell& c) { return c.revealed; }))
        return;
    if (m_word + 1 < spec.words.size()) {
        m_feedback = {tr("hm_wrong"), "ok"};
        ++m_word;
        m_misses = 0;
        std::fill(m_guessed.begin(), m_guessed.end(), false);
    } else {
        m_finished = true;
        m_feedback = {tr("hm_done"), "ok"};
        if (onDone)
            onDone();
    }
}

void HangmanModel::retry() {
    if (!canRetry())
        return;
    m_misses = 0;
    std::fill(m_guessed.begin(), m_guessed.end(), false);
    m_feedback = {};
}

std::vector<HangmanStroke> hangmanFigure(double w, double h, int misses) {
    using Kind = HangmanStroke::Kind;
    const double x = 0.3 * w + 40;
    std::vector<HangmanStroke> strokes;
    strokes.push_back({Kind::lines,
                       {{{40, h - 10}, {0.55 * w, h - 10}}, {{70, h - 10}, {70, 16}, {x, 16}}},
                       6,
                       true});
    const std::vector<HangmanStroke> parts{
        {Kind::lines, {{{x, 16}, {x, 36}}}, 4, false},
        {Kind::circle, {{{x - 16, 36}, {32, 32}}}, 4, false},
        {Kind::lines, {{{x, 68}, {x, 110}}}, 4, false},
        {Kind::lines, {{{x, 80}, {x - 22, 100}}}, 4, false},
        {Kind::lines, {{{x, 80}, {x + 22, 100}}}, 4, false},
        {Kind::lines, {{{x, 110}, {x - 22, 140}}}, 4, false},
    };
    for (std::size_t i = 0; i < parts.size() && static_cast<int>(i) < misses; ++i)
        strokes.push_back(parts[i]);
    return strokes;
}

} // namespace qb
