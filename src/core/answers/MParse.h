#pragma once

#include "core/answers/MLex.h"
#include "core/answers/MTerm.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// Recursive-descent parser from tokens to an exact value:
//   expr    = term {("+" | "-") term}
//   term    = unary {("*" | "/") unary}
//   unary   = ("+" | "-") unary | factor
//   factor  = primary {primary starting with √, π or "("}   (an implicit product)
//   primary = "(" expr ")" | π | √ whole | √ "(" expr ")" | number
// where a number may be a fraction literal "a/b" or a mixed number "a b/c", which bind
// tighter than anything else.
namespace qb {

struct MParse {
    // Brackets, roots and signs nest at most this deep; deeper input fails instead of
    // exhausting the stack.
    static constexpr int kMaxDepth = 100;

    std::vector<MTok> toks;
    std::ptrdiff_t pos = 0;
    int depth = 0;

    std::optional<MTerm> expr();
    std::optional<MTerm> term();
    std::optional<MTerm> unary();
    std::optional<MTerm> factor();
    std::optional<MTerm> primary();

private:
    const MTok* peek(std::ptrdiff_t ahead = 0) const;
    bool nextIs(MTok::Kind kind, std::ptrdiff_t ahead = 0) const;
    std::optional<MTerm> number(const MTok& tok);
    std::optional<MTerm> root();
};

// The exact value of a whole typed answer, or none when any of it cannot be read.
std::optional<MTerm> mParseTerm(std::string_view text);
std::optional<MTerm> mParseTerm(const UniText& text);

} // namespace qb
