#pragma once

#include <cstdint>
#include <unordered_map>

namespace qb::ui {

// One press, one action. With each event the page reports the last answer of the program it
// had applied when the event left. A control activated again before the page had seen the
// answer to its previous activation was aimed at a screen that is changing under it (a check
// button that becomes "next", a card that moves on): that second activation is dropped. Once
// the answer is on the page, the control acts again as often as it is pressed.
class ActivationGate {
public:
    // Whether the activation of `control`, sent as `sequence` by a page that had seen the
    // answers up to `seen`, may run; an admitted one is remembered until the page has seen its
    // answer.
    bool admit(std::uint64_t control, std::uint64_t sequence, std::uint64_t seen);

private:
    // Controls whose last activation the page had not yet seen answered, with its sequence.
    std::unordered_map<std::uint64_t, std::uint64_t> m_unanswered;
};

} // namespace qb::ui
