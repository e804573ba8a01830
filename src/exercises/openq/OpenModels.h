#pragma once

#include "core/content/J.h"
#include "exercises/contract/CheckOutcome.h"
#include "exercises/contract/Feedback.h"

#include <optional>
#include <string>
#include <vector>

namespace qb {

struct FreeItem {
    std::string question; // "question", else "stem"
    std::string sample;
    std::string qCs, aCs; // keys of a formatted sample's two sides
};

// Open questions ("free", "profile"): items from "questions", else from "rows".
struct FreeSpec {
    std::vector<FreeItem> items;
    std::optional<std::string> tip;

    static FreeSpec read(const J& spec);
};

// The sample an item reveals: as stored, or framed by its translated question and answer
// sides when it names them.
std::string freeSampleText(const FreeItem& item, const Translate& tr);

// A self-check list ("reveal").
struct RevealItem {
    std::string prompt;
    std::string solution;
};

struct RevealSpec {
    std::vector<RevealItem> items;
    std::optional<std::string> note;

    static RevealSpec read(const J& spec);
};

// The state of both kinds that are never marked: which samples or solutions are shown, the
// learner's own answers (open questions only; never checked nor kept), and the feedback.
class OpenModel {
public:
    OpenModel() = default;
    explicit OpenModel(std::size_t items) : m_shown(items, false), m_values(items) {}
    static OpenModel forFree(const J& spec);
    static OpenModel forReveal(const J& spec) { return OpenModel(spec.arr("items").size()); }

    bool shown(std::size_t item) const { return item < m_shown.size() && m_shown[item]; }
    void toggle(std::size_t item);
    const std::string& value(std::size_t item) const;
    void setValue(std::size_t item, std::string text);
    const Feedback& feedback() const { return m_feedback; }

    // Finishing is never marked: it is always right.
    CheckOutcome check() const { return CheckOutcome::of(true); }
    // Shows the feedback of finishing, and every sample or solution.
    void showCheck(Feedback feedback);

    friend bool operator==(const OpenModel&, const OpenModel&) = default;

private:
    std::vector<bool> m_shown;
    std::vector<std::string> m_values;
    Feedback m_feedback;
};

} // namespace qb
