#include "exercises/vocab/VocabModel.h"

#include "core/answers/AnswerMatching.h"
#include "core/content/TextTemplate.h"
#include "core/content/Trim.h"

namespace qb {

namespace {

// The first alternative as written, or the empty text.
std::string vocabShownAnswer(const std::string& expected) {
    std::size_t start = 0;
    while (start <= expected.size()) {
        const std::size_t end = expected.find('|', start);
        const std::size_t stop = end == std::string::npos ? expected.size() : end;
        if (stop > start)
            return expected.substr(start, stop - start);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {};
}

} // namespace

std::vector<VocabCard> vocabCards(const J& spec) {
    std::vector<VocabCard> cards;
    for (const J& section : spec.arr("sections")) {
        const std::string header = section.str("header");
        for (const J& row : section.arr("rows"))
            cards.push_back({header, row.str("prompt"), row.str("answers")});
    }
    return cards;
}

void VocabModel::check(const Translate& tr, const std::function<void()>& onDone) {
    // An empty field has no answer to check: it gives no verdict and keeps the card where it
    // is (a second Enter meant for the card just answered lands here, on the next one).
    if (m_cards.empty() || trimWhitespace(m_value).empty())
        return;
    const std::string typed = normalizeAnswer(m_value);
    const std::string expected = m_cards.front().expected;
    if (answerAccepts(typed, expected)) {
        ++m_done;
        m_cards.erase(m_cards.begin());
        if (m_cards.empty()) {
            m_feedback = {tr("trans_done"), "ok"};
            if (onDone)
                onDone();
            return;
        }
        m_value.clear();
        m_feedback = {};
        return;
    }
    if (answerIncomplete(typed, expected)) {
        m_feedback = {tr("trans_incomplete"), "warn"};
        return;
    }
    m_feedback = {fillTemplate(tr("trans_wrong"), {vocabShownAnswer(expected)}), "err"};
    VocabCard card = std::move(m_cards.front());
    m_cards.erase(m_cards.begin());
    m_cards.push_back(std::move(card));
    m_value.clear();
}

} // namespace qb
