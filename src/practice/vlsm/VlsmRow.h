#pragma once

#include "core/content/J.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// The learner's answer for one subnet.
struct VlsmRow {
    std::string pfx;
    std::string net;
    std::string bc;
    std::string lo;
    std::string hi;

    friend bool operator==(const VlsmRow&, const VlsmRow&) = default;
};

// A prefix as typed or picked ("/26", "26", "+26"): the slashes dropped, then a decimal
// integer with an optional sign; nothing for anything else. Never overflows.
std::optional<long long> parsePrefix(std::string_view text);

// Whether the row answers the expected subnet: the prefix equal to its "pfx", the addresses
// equal to "net", "bcast", "lo" and "hi" without regard to white space and case.
bool vlsmRowOk(const VlsmRow& row, const J& expected);

// A task none of whose expected rows has a prefix above 0 (or that has no rows) cannot be
// laid out: it only offers its solution.
bool vlsmInfeasible(const std::vector<J>& expected);

// The rows the solution fills in.
VlsmRow vlsmSolutionRow(const J& expected);

// The letter row r is labelled with: "A" for the first.
std::string vlsmRowLetter(std::size_t r);

// The 23 prefixes the prefix picker lists: "/8" to "/30".
const std::vector<std::string>& vlsmPrefixChoices();

// The state of the subnetting page around its rows: which tasks are done, the one banner.
struct VlsmState {
    std::vector<bool> done;
    std::string fbText;
    std::string fbKind;

    friend bool operator==(const VlsmState&, const VlsmState&) = default;

    // One flag per task.
    static VlsmState start(std::size_t tasks);
    // True when every task is done (and there is one).
    bool allDone() const;
};

// The check of task t with its rows as typed: the first wrong row stops it with the retry
// banner; all right marks the task done. `feedbackOk` and `feedbackRetry` are the translated
// banners. True when the task was solved (the caller then sees whether the page is finished).
bool vlsmCheck(VlsmState& state, std::size_t t, const std::vector<VlsmRow>& rows,
               const std::vector<J>& expected, const std::string& feedbackOk,
               const std::string& feedbackRetry);
// Shows task t's solution: the task done, no banner. The rows to fill in: the solution's,
// none for an infeasible task.
std::vector<VlsmRow> vlsmReveal(VlsmState& state, std::size_t t, const std::vector<J>& expected);

} // namespace qb
