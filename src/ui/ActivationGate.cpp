#include "ui/ActivationGate.h"

namespace qb::ui {

bool ActivationGate::admit(std::uint64_t control, std::uint64_t sequence, std::uint64_t seen) {
    // What the page has seen answered holds nothing back any more.
    std::erase_if(m_unanswered, [seen](auto const& entry) { return entry.second <= seen; });
    if (m_unanswered.contains(control))
        return false;
    m_unanswered[control] = sequence;
    return true;
}

} // namespace qb::ui
