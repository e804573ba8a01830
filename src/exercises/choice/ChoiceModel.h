#pragma once

#include "exercises/choice/ChoiceSpec.h"
#include "exercises/contract/CheckOutcome.h"
#include "exercises/contract/LastCheck.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// The subject key mistakes are filed under: the route's, or "general" on a screen without one.
std::string effectiveSubjectKey(const std::optional<std::string>& routeSubjectKey);

// The state of a multiple-choice exercise: one pick per question (-1 for none), the feedback
// and whether a check has revealed the marks.
class ChoiceModel : public LastCheck {
public:
    ChoiceModel() = default;
    explicit ChoiceModel(std::size_t questions) : m_picks(questions, -1) {}
    static ChoiceModel forSpec(const J& spec) { return ChoiceModel(spec.arr("questions").size()); }

    const std::vector<std::int64_t>& picks() const { return m_picks; }
    // -1 for a question without a pick, or without an entry.
    std::int64_t pick(std::size_t question) const;
    // Picking is allowed at any time; after a check the mark follows the new pick at once.
    void choose(std::size_t question, std::int64_t option);

    // Only a picked option is ever marked, and only after a check.
    std::optional<bool> mark(std::size_t question, std::int64_t option, std::int64_t correct) const;

    // Right when every pick is its question's "correct" option. Every question goes to the
    // mistake store with its explanation and whether its pick was right, so a wrong or missing
    // pick is filed and a right one resolved.
    CheckOutcome check(const ChoiceSpec& spec) const;

    friend bool operator==(const ChoiceModel&, const ChoiceModel&) = default;

private:
    std::vector<std::int64_t> m_picks;
};

} // namespace qb
