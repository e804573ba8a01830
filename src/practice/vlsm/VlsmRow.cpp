/*
 * Holds the rules of the subnetting exercise apart from its drawing: reading a prefix, comparing a
 * row with the expected subnet, and moving the page state on after a check or a reveal. The
 * functions work on plain values and change only the state passed to them, so the caller has to
 * gather the typed rows first and put the revealed ones back itself.
 */
#include "practice/vlsm/VlsmRow.h"

#include "core/answers/AnswerMatching.h"

#include <algorithm>

namespace qb {

std::optional<long long> parsePrefix(std::string_view text) {
    std::string digits;
    for (char c : text) {
        // Slashes are dropped wherever they stand, so "2/6" reads as 26 as well.
        if (c != '/')
            digits.push_back(c);
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) {
        negative = digits[i] == '-';
        ++i;
    }
    // Nothing is left after the optional sign: "", "/" and "-" all end here.
    if (i == digits.size())
        return std::nullopt;
    long long value = 0;
    for (; i < digits.size(); ++i) {
        const char c = digits[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        // Any prefix this long is wrong anyway; stop before the value overflows.
        if (value > 1'000'000)
            return std::nullopt;
        // At most 1,000,000 gets this far, so the result is at most 10,000,009.
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

bool vlsmRowOk(const VlsmRow& row, const J& expected) {
    // Compared as numbers, so "/26", "26" and "026" are the same answer.
    const std::optional<long long> prefix = parsePrefix(row.pfx);
    if (!prefix || *prefix != expected.integer("pfx"))
        return false;
    return netTxtEq(row.net, expected.str("net")) && netTxtEq(row.bc, expected.str("bcast")) &&
           netTxtEq(row.lo, expected.str("lo")) && netTxtEq(row.hi, expected.str("hi"));
}

bool vlsmInfeasible(const std::vector<J>& expected) {
    // One positive prefix is enough to make a task feasible: prefixes 0 and 26 together give
    // false.
    return std::ranges::none_of(expected, [](const J& row) { return row.integer("pfx") > 0; });
}

VlsmRow vlsmSolutionRow(const J& expected) {
    return {"/" + std::to_string(expected.integer("pfx")), expected.str("net"),
            expected.str("bcast"), expected.str("lo"), expected.str("hi")};
}

std::string vlsmRowLetter(std::size_t r) {
    // The letters wrap round: row 25 is "Z" and row 26 is "A" again.
    return std::string(1, static_cast<char>('A' + (r % 26)));
}

const std::vector<std::string>& vlsmPrefixChoices() {
    static const std::vector<std::string> choices = [] {
        std::vector<std::string> out;
        for (int p = 8; p <= 30; ++p)
            out.push_back("/" + std::to_string(p));
        return out;
    }();
    return choices;
}

VlsmState VlsmState::start(std::size_t tasks) {
    VlsmState state;
    state.done.assign(tasks, false);
    return state;
}

bool VlsmState::allDone() const {
    // all_of is true for an empty list, so without the first test a page with no tasks would count
    // as finished.
    return !done.empty() && std::ranges::all_of(done, [](bool d) { return d; });
}

bool vlsmCheck(VlsmState& state, std::size_t t, const std::vector<VlsmRow>& rows,
               const std::vector<J>& expected, const std::string& feedbackOk,
               const std::string& feedbackRetry) {
    for (std::size_t r = 0; r < expected.size(); ++r) {
        // A missing row is judged as a blank one, whose empty prefix does not parse, so it is
        // wrong. A failed check leaves an earlier done flag set.
        const VlsmRow empty;
        if (!vlsmRowOk(r < rows.size() ? rows[r] : empty, expected[r])) {
            state.fbText = feedbackRetry;
            state.fbKind = "err";
            return false;
        }
    }
    if (t < state.done.size())
        state.done[t] = true;
    state.fbText = feedbackOk;
    state.fbKind = "ok";
    return true;
}

std::vector<VlsmRow> vlsmReveal(VlsmState& state, std::size_t t, const std::vector<J>& expected) {
    std::vector<VlsmRow> solution;
    if (!vlsmInfeasible(expected)) {
        for (const J& row : expected)
            solution.push_back(vlsmSolutionRow(row));
    }
    if (t < state.done.size())
        state.done[t] = true;
    state.fbText.clear();
    state.fbKind.clear();
    return solution;
}

} // namespace qb
