#pragma once

#include "exercises/choice/ChoiceSpec.h"
#include "exercises/contract/Feedback.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

class MistakeStore;

// The subject key mistakes are filed under: the route's, or "general" on a screen without one.
std::string effectiveSubjectKey(const std::optional<std::string>& routeSubjectKey);

// The state of a multiple-choice exercise: one pick per question (-1 for none), the feedback
// and whether a check has revealed the marks.
class ChoiceModel {
public:
    ChoiceModel() = default;
    explicit ChoiceModel(std::size_t questions) : m_picks(questions, -1) {}
    static ChoiceModel forSpec(const J& spec) { return ChoiceModel(spec.arr("questions").size()); }

    const std::vector<std::int64_t>& picks() const { return m_picks; }
    // -1 for a question without a pick, or without an entry.
    std::int64_t pick(std::size_t question) const;
    // Picking is allowed at any time; after a check the mark follows the new pick at once.
    void choose(std::size_t question, std::int64_t option);

    const Feedback& feedback() const { return m_feedback; }
    bool revealed() const { return m_revealed; }
    // Only a picked option is ever marked, and only after a check.
    std::optional<bool> mark(std::size_t question, std::int64_t option, std::int64_t correct) const;

    // What a check reaches beyond the exercise.
    struct CheckContext {
        std::string subjectKey; // already the effective one
        std::string title;      // the topic of recorded mistakes
        MistakeStore* mistakes = nullptr;
        std::function<void()> bumpTick;
        Translate tr;
        std::function<void()> onDone;
    };
    // Records every wrong or missing pick as a mistake and resolves every right one, bumping
    // the tick once per change of the store (and once per recording, even one the store
    // ignores); then sets the feedback, reports success, and reveals the marks.
    void check(const ChoiceSpec& spec, const CheckContext& context);

    friend bool operator==(const ChoiceModel&, const ChoiceModel&) = default;

private:
    std::vector<std::int64_t> m_picks;
    Feedback m_feedback;
    bool m_revealed = false;
};

} // namespace qb
