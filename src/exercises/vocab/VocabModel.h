#pragma once

#include "core/content/J.h"
#include "exercises/contract/Feedback.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qb {

struct VocabCard {
    std::string header;
    std::string prompt;
    std::string expected; // alternatives separated by "|"

    friend bool operator==(const VocabCard&, const VocabCard&) = default;
};

// The cards of a vocabulary spec, section by section, in content order.
std::vector<VocabCard> vocabCards(const J& spec);

// A queue of vocabulary cards answered one at a time by typing: a right answer takes the card
// out, a wrong one shows the expected word and sends the card to the back, a first-words-only
// answer asks for the rest. The exercise ends when every card was answered right once.
class VocabModel {
public:
    VocabModel() = default;
    explicit VocabModel(std::vector<VocabCard> cards)
        : m_cards(std::move(cards)), m_total(m_cards.size()) {}

    const std::vector<VocabCard>& cards() const { return m_cards; }
    // The card shown, or none when the queue is empty.
    const VocabCard* current() const { return m_cards.empty() ? nullptr : &m_cards.front(); }
    std::size_t done() const { return m_done; }
    std::size_t total() const { return m_total; }
    const std::string& value() const { return m_value; }
    void setValue(std::string text) { m_value = std::move(text); }
    const Feedback& feedback() const { return m_feedback; }

    // Checks the typed text against the card shown; with no card left it does nothing.
    void check(const Translate& tr, const std::function<void()>& onDone);

    friend bool operator==(const VocabModel&, const VocabModel&) = default;

private:
    // The card shown is always the front of the queue.
    std::vector<VocabCard> m_cards;
    std::size_t m_done = 0;
    std::size_t m_total = 0;
    std::string m_value;
    Feedback m_feedback;
};

} // namespace qb
