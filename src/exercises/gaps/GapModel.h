#pragma once

#include "exercises/contract/CheckOutcome.h"
#include "exercises/contract/LastCheck.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// Whether a blank holds a right word: a blank without an expected answer always does,
// otherwise the pick must be one of the answer's alternatives after normalising.
bool gapBlankRight(const std::string& pick, const std::string& expected);

// What a blank shows: nothing judged until it is revealed and filled, then right or wrong.
std::optional<bool> gapLineStatus(const std::string& pick, const std::string& answer,
                                  bool revealed);

// The state every gap-fill exercise shares: the word picked for each blank (empty while
// unfilled), the feedback, and whether picks are judged and meanings shown. The number of
// blanks is fixed when the exercise first shows.
class GapModel : public LastCheck {
public:
    GapModel() = default;
    GapModel(std::size_t blanks, bool revealMeaning) : LastCheck(revealMeaning), m_picks(blanks) {}

    std::size_t blanks() const { return m_picks.size(); }
    // The empty text for a blank outside the exercise.
    const std::string& pick(std::size_t blank) const;
    // A word replaces the blank's pick; no word (a cancelled picker) leaves it.
    void choose(std::size_t blank, const std::optional<std::string>& word);

    // Right when every blank holds a right word. `expected` holds the answer of every blank as
    // the exercise's spec gives it, the empty text for a blank that is never drawn.
    CheckOutcome check(const std::vector<std::string>& expected) const;

    friend bool operator==(const GapModel&, const GapModel&) = default;

private:
    std::vector<std::string> m_picks;
};

} // namespace qb
