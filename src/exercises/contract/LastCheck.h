#pragma once

#include "exercises/contract/Feedback.h"

#include <utility>

namespace qb {

// What the state of a checked exercise keeps of its last check: the feedback line and whether
// the answers are judged on the page. Only the end of a check writes them.
class LastCheck {
public:
    LastCheck() = default;
    // Judged from the start, before any check.
    explicit LastCheck(bool revealed) : m_revealed(revealed) {}

    const Feedback& feedback() const { return m_feedback; }
    bool revealed() const { return m_revealed; }
    // Shows a check's feedback; from then on the answers are judged.
    void showCheck(Feedback feedback) {
        m_feedback = std::move(feedback);
        m_revealed = true;
    }

    friend bool operator==(const LastCheck&, const LastCheck&) = default;

private:
    Feedback m_feedback;
    bool m_revealed = false;
};

} // namespace qb
