#include "core/answers/MParse.h"

#include "core/answers/MathPrep.h"

namespace qb {

namespace {

constexpr MFrac kMinusOne{-1, 1};

std::optional<MTerm> valid(const MTerm& t) {
    if (!t.ok) {
        return std::nullopt;
    }
    return t;
}

// Counts one level of nesting for as long as it lives.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    bool tooDeep() const { return m_depth > MParse::kMaxDepth; }

private:
    int& m_depth;
};

} // namespace

const MTok* MParse::peek(std::ptrdiff_t ahead) const {
    const std::ptrdiff_t at = pos + ahead;
    if (at < 0 || at >= static_cast<std::ptrdiff_t>(toks.size())) {
        return nullptr;
    }
    return &toks[static_cast<size_t>(at)];
}

bool MParse::nextIs(MTok::Kind kind, std::ptrdiff_t ahead) const {
    const MTok* tok = peek(ahead);
    return tok != nullptr && tok->kind == kind;
}

std::optional<MTerm> MParse::expr() {
    auto left = term();
    while (left && (nextIs(MTok::Kind::add) || nextIs(MTok::Kind::sub))) {
        const bool subtract = nextIs(MTok::Kind::sub);
        ++pos;
        auto right = term();
        if (!right) {
            return std::nullopt;
        }
        left = valid(mAdd(*left, subtract ? mScale(*right, kMinusOne) : *right));
    }
    return left;
}

std::optional<MTerm> MParse::term() {
    auto left = unary();
    while (left && (nextIs(MTok::Kind::mul) || nextIs(MTok::Kind::div))) {
        const bool divide = nextIs(MTok::Kind::div);
        ++pos;
        auto right = unary();
        if (!right) {
            return std::nullopt;
        }
        left = valid(divide ? mDivT(*left, *right) : mMulT(*left, *right));
    }
    return left;
}

std::optional<MTerm> MParse::unary() {
    if (!nextIs(MTok::Kind::add) && !nextIs(MTok::Kind::sub)) {
        return factor();
    }
    const bool negate = nextIs(MTok::Kind::sub);
    ++pos;
    DepthGuard guard(depth);
    if (guard.tooDeep()) {
        return std::nullopt;
    }
    auto operand = unary();
    if (!negate || !operand) {
        return operand;
    }
    return valid(mScale(*operand, kMinusOne));
}

std::optional<MTerm> MParse::factor() {
    auto left = primary();
    while (left && (nextIs(MTok::Kind::sqrt) || nextIs(MTok::Kind::pi) || nextIs(MTok::Kind::lp))) {
        auto right = primary();
        if (!right) {
            return std::nullopt;
        }
        left = valid(mMulT(*left, *right));
    }
    // A number never directly follows a complete factor: "π2", "(2)3" and "2 3" fail.
    if (left && nextIs(MTok::Kind::num)) {
        return std::nullopt;
    }
    return left;
}

std::optional<MTerm> MParse::primary() {
    const MTok* tok = peek();
    if (tok == nullptr) {
        return std::nullopt;
    }
    const MTok current = *tok;
    ++pos;
    switch (current.kind) {
    case MTok::Kind::lp: {
        DepthGuard guard(depth);
        if (guard.tooDeep()) {
            return std::nullopt;
        }
        auto inner = expr();
        if (!inner || !nextIs(MTok::Kind::rp)) {
            return std::nullopt;
        }
        ++pos;
        return inner;
    }
    case MTok::Kind::pi:
        return MTerm::pi();
    case MTok::Kind::sqrt:
        return root();
    case MTok::Kind::num:
        return number(current);
    case MTok::Kind::add:
    case MTok::Kind::sub:
    case MTok::Kind::mul:
    case MTok::Kind::div:
    case MTok::Kind::rp:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<MTerm> MParse::root() {
    const MTok* tok = peek();
    if (tok == nullptr) {
        return std::nullopt;
    }
    const MTok operand = *tok;
    ++pos;
    if (operand.kind == MTok::Kind::num) {
        if (operand.d != 1) {
            return std::nullopt;
        }
        return mSqrtTerm(MTerm::number(MFrac{operand.n, 1}));
    }
    if (operand.kind != MTok::Kind::lp) {
        return std::nullopt;
    }
    DepthGuard guard(depth);
    if (guard.tooDeep()) {
        return std::nullopt;
    }
    auto inner = expr();
    if (!inner || !nextIs(MTok::Kind::rp)) {
        return std::nullopt;
    }
    ++pos;
    return mSqrtTerm(*inner);
}

std::optional<MTerm> MParse::number(const MTok& tok) {
    // A fraction literal "a/b" of whole numbers.
    if (nextIs(MTok::Kind::div) && nextIs(MTok::Kind::num, 1)) {
        const MTok divisor = *peek(1);
        pos += 2;
        if (tok.d != 1 || divisor.d != 1 || divisor.n < 1) {
            return std::nullopt;
        }
        auto q = mReduce(tok.n, divisor.n);
        if (!q) {
            return std::nullopt;
        }
        return MTerm::number(*q);
    }
    if (tok.d != 1) {
        auto q = mReduce(tok.n, tok.d);
        if (!q) {
            return std::nullopt;
        }
        return MTerm::number(*q);
    }
    // A mixed number "a b/c".
    const MTok* whole = peek();
    const MTok* slash = peek(1);
    const MTok* below = peek(2);
    if (whole != nullptr && slash != nullptr && below != nullptr &&
        whole->kind == MTok::Kind::num && whole->d == 1 && slash->kind == MTok::Kind::div &&
        below->kind == MTok::Kind::num && below->d == 1 && below->n >= 1) {
        auto part = mReduce(whole->n, below->n);
        pos += 3;
        if (!part) {
            return std::nullopt;
        }
        return valid(mAdd(MTerm::number(MFrac{tok.n, 1}), MTerm::number(*part)));
    }
    return MTerm::number(MFrac{tok.n, 1});
}

std::optional<MTerm> mParseTerm(const UniText& text) {
    const UniText prepared = mPrep(text);
    if (prepared.empty()) {
        return std::nullopt;
    }
    auto toks = mLex(prepared);
    if (!toks || toks->empty()) {
        return std::nullopt;
    }
    MParse parser{std::move(*toks), 0, 0};
    auto result = parser.expr();
    if (!result || parser.pos != static_cast<std::ptrdiff_t>(parser.toks.size()) || !result->ok) {
        return std::nullopt;
    }
    return result;
}

std::optional<MTerm> mParseTerm(std::string_view text) {
    return mParseTerm(UniText::fromUtf8(text));
}

} // namespace qb
