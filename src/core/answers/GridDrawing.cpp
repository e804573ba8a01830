#include "core/answers/GridDrawing.h"

#include "platform/UniText.h"

#include <algorithm>
#include <array>
#include <limits>

namespace qb {

namespace {

constexpr int64_t kGridMaxX = 10;
constexpr int64_t kGridMaxY = 8;

enum class Drawing { none, mid, para, right, square, points };

struct Spec {
    Drawing kind = Drawing::none;
    // The items after the prefix, split on ";" with empty items dropped.
    std::vector<UniText> items;
};

const UniText& fixMarker() {
    static const UniText marker(U"fix:");
    return marker;
}

struct DrawingPrefix {
    Drawing kind;
    std::string_view text;
};

// The one list of drawing specs: every other place asks isDrawingAnswer().
constexpr std::array<DrawingPrefix, 5> kDrawingPrefixes{{
    {Drawing::square, "square:"},
    {Drawing::mid, "mid:"},
    {Drawing::right, "right:"},
    {Drawing::para, "para:"},
    {Drawing::points, "points:"},
}};

Spec parseSpec(std::optional<std::string_view> text) {
    struct Prefix {
        Drawing kind;
        UniText text;
    };
    static const std::array<Prefix, kDrawingPrefixes.size()> prefixes = [] {
        std::array<Prefix, kDrawingPrefixes.size()> decoded;
        for (std::size_t i = 0; i < kDrawingPrefixes.size(); ++i) {
            decoded[i] = {kDrawingPrefixes[i].kind, UniText::fromUtf8(kDrawingPrefixes[i].text)};
        }
        return decoded;
    }();
    if (!text) {
        return {};
    }
    const UniText spec = UniText::fromUtf8(*text);
    for (const Prefix& prefix : prefixes) {
        if (spec.startsWith(prefix.text)) {
            return Spec{prefix.kind, spec.mid(prefix.text.size()).split(U";", true)};
        }
    }
    return {};
}

bool isFixed(const UniText& item) {
    return item.startsWith(fixMarker());
}

// A decimal integer with an optional sign and ASCII digits only.
std::optional<int64_t> parseCoordinate(const UniText& text) {
    const std::u32string_view s = text.scalars();
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == U'+' || s[i] == U'-')) {
        negative = s[i] == U'-';
        ++i;
    }
    if (i == s.size()) {
        return std::nullopt;
    }
    // Built towards the sign so that the lowest 64-bit value is read too.
    int64_t value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < U'0' || s[i] > U'9') {
            return std::nullopt;
        }
        const int64_t digit = static_cast<int64_t>(s[i] - U'0');
        if (__builtin_mul_overflow(value, int64_t{10}, &value) ||
            (negative ? __builtin_sub_overflow(value, digit, &value)
                      : __builtin_add_overflow(value, digit, &value))) {
            return std::nullopt;
        }
    }
    return value;
}

std::optional<GridPoint> parsePoint(const UniText& item) {
    const std::vector<UniText> pieces = item.trimmedBlanks().split(U",", true);
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    auto x = parseCoordinate(pieces[0].trimmedBlanks());
    auto y = parseCoordinate(pieces[1].trimmedBlanks());
    if (!x || !y) {
        return std::nullopt;
    }
    return GridPoint{*x, *y};
}

std::vector<GridPoint> givenPoints(const Spec& spec) {
    std::vector<GridPoint> points;
    const auto readFirst = [&](size_t count) {
        for (size_t i = 0; i < std::min(count, spec.items.size()); ++i) {
            if (auto p = parsePoint(spec.items[i])) {
                points.push_back(*p);
            }
        }
    };
    switch (spec.kind) {
    case Drawing::points:
        for (const UniText& item : spec.items) {
            if (isFixed(item)) {
                if (auto p = parsePoint(item.mid(fixMarker().size()))) {
                    points.push_back(*p);
                }
            }
        }
        break;
    case Drawing::para:
        readFirst(3);
        break;
    case Drawing::square:
    case Drawing::right:
    case Drawing::mid:
        readFirst(2);
        break;
    case Drawing::none:
        break;
    }
    return points;
}

size_t pointsNeeded(const Spec& spec) {
    switch (spec.kind) {
    case Drawing::square:
        return 2;
    case Drawing::mid:
    case Drawing::right:
    case Drawing::para:
        return 1;
    case Drawing::points:
        return static_cast<size_t>(
            std::count_if(spec.items.begin(), spec.items.end(),
                          [](const UniText& item) { return !isFixed(item); }));
    case Drawing::none:
        return 0;
    }
    return 0;
}

bool onGrid(GridPoint p) {
    return p.x >= 0 && p.x <= kGridMaxX && p.y >= 0 && p.y <= kGridMaxY;
}

// Checked coordinate arithmetic: a spec with absurd coordinates is simply never answered.
bool add(int64_t a, int64_t b, int64_t& out) {
    return !__builtin_add_overflow(a, b, &out);
}
bool sub(int64_t a, int64_t b, int64_t& out) {
    return !__builtin_sub_overflow(a, b, &out);
}
bool mul(int64_t a, int64_t b, int64_t& out) {
    return !__builtin_mul_overflow(a, b, &out);
}

bool midpointOk(const std::vector<GridPoint>& g, GridPoint p) {
    if (g.size() != 2) {
        return false;
    }
    int64_t sx = 0;
    int64_t sy = 0;
    if (!add(g[0].x, g[1].x, sx) || !add(g[0].y, g[1].y, sy) || sx % 2 != 0 || sy % 2 != 0) {
        return false;
    }
    return p == GridPoint{sx / 2, sy / 2};
}

bool parallelogramOk(const std::vector<GridPoint>& g, GridPoint p) {
    if (g.size() != 3) {
        return false;
    }
    int64_t sx = 0;
    int64_t sy = 0;
    int64_t x = 0;
    int64_t y = 0;
    if (!add(g[1].x, g[2].x, sx) || !sub(sx, g[0].x, x) || !add(g[1].y, g[2].y, sy) ||
        !sub(sy, g[0].y, y)) {
        return false;
    }
    return p == GridPoint{x, y};
}

bool rightAngleOk(const std::vector<GridPoint>& g, GridPoint p) {
    if (g.size() != 2 || p == g[0] || p == g[1]) {
        return false;
    }
    int64_t ax = 0;
    int64_t bx = 0;
    int64_t ay = 0;
    int64_t by = 0;
    int64_t xx = 0;
    int64_t yy = 0;
    int64_t dot = 0;
    if (!sub(g[0].x, p.x, ax) || !sub(g[1].x, p.x, bx) || !sub(g[0].y, p.y, ay) ||
        !sub(g[1].y, p.y, by) || !mul(ax, bx, xx) || !mul(ay, by, yy) || !add(xx, yy, dot)) {
        return false;
    }
    return dot == 0;
}

bool squareOk(const std::vector<GridPoint>& g, std::span<const GridPoint> placed) {
    if (g.size() != 2 || g[0] == g[1] || placed.size() != 2) {
        return false;
    }
    const GridPoint a = g[0];
    const GridPoint b = g[1];
    int64_t dx = 0;
    int64_t dy = 0;
    if (!sub(b.x, a.x, dx) || !sub(b.y, a.y, dy)) {
        return false;
    }
    GridPoint c1;
    GridPoint d1;
    GridPoint c2;
    GridPoint d2;
    if (!sub(b.x, dy, c1.x) || !add(b.y, dx, c1.y) || !sub(a.x, dy, d1.x) || !add(a.y, dx, d1.y) ||
        !add(b.x, dy, c2.x) || !sub(b.y, dx, c2.y) || !add(a.x, dy, d2.x) || !sub(a.y, dx, d2.y)) {
        return false;
    }
    const bool firstFits = onGrid(c1) && onGrid(d1);
    const bool secondFits = onGrid(c2) && onGrid(d2);
    if (!firstFits && !secondFits) {
        return false;
    }
    const auto matches = [&](GridPoint c, GridPoint d) {
        return (placed[0] == c && placed[1] == d) || (placed[0] == d && placed[1] == c);
    };
    return matches(c1, d1) || matches(c2, d2);
}

bool namedPointsOk(const Spec& spec, std::span<const GridPoint> placed) {
    std::vector<GridPoint> targets;
    for (const UniText& item : spec.items) {
        if (!isFixed(item)) {
            if (auto p = parsePoint(item)) {
                targets.push_back(*p);
            }
        }
    }
    if (targets.size() != placed.size()) {
        return false;
    }
    std::vector<bool> used(placed.size(), false);
    for (const GridPoint& target : targets) {
        bool found = false;
        for (size_t j = 0; j < placed.size() && !found; ++j) {
            if (!used[j] && placed[j] == target) {
                used[j] = true;
                found = true;
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

} // namespace

bool isDrawingAnswer(std::string_view answer) {
    return std::any_of(
        kDrawingPrefixes.begin(), kDrawingPrefixes.end(),
        [answer](const DrawingPrefix& prefix) { return answer.starts_with(prefix.text); });
}

int mathDrawNeed(std::optional<std::string_view> spec) {
    return static_cast<int>(
        std::min<size_t>(pointsNeeded(parseSpec(spec)), std::numeric_limits<int>::max()));
}

std::optional<GridPoint> mParseXY(std::string_view item) {
    return parsePoint(UniText::fromUtf8(item));
}

std::vector<GridPoint> mathDrawGiven(std::optional<std::string_view> spec) {
    return givenPoints(parseSpec(spec));
}

bool mathDrawOk(std::optional<std::string_view> specText, std::span<const GridPoint> placed) {
    if (!specText) {
        return false;
    }
    const Spec spec = parseSpec(specText);
    if (spec.kind == Drawing::none || placed.size() != pointsNeeded(spec)) {
        return false;
    }
    if (!std::all_of(placed.begin(), placed.end(), onGrid)) {
        return false;
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        for (size_t j = i + 1; j < placed.size(); ++j) {
            if (placed[i] == placed[j]) {
                return false;
            }
        }
    }
    const std::vector<GridPoint> given = givenPoints(spec);
    switch (spec.kind) {
    case Drawing::mid:
        return midpointOk(given, placed[0]);
    case Drawing::para:
        return parallelogramOk(given, placed[0]);
    case Drawing::right:
        return rightAngleOk(given, placed[0]);
    case Drawing::square:
        return squareOk(given, placed);
    case Drawing::points:
        return namedPointsOk(spec, placed);
    case Drawing::none:
        return false;
    }
    return false;
}

} // namespace qb
