/*
 * Works out how much of a route's list is done by pairing the list with a progress-key prefix and
 * looking up prefix + item id for each item. The route kind selects both halves of the pair, and
 * they must match how the lessons were marked, or the count stays at zero. Word sets are the
 * exception: they are counted per name inside unlocked units. Nothing is stored, so each call
 * reads content and progress afresh.
 */
#include "lessons/browse/RouteProgress.h"

#include "core/stores/ProgressStore.h"
#include "model/AppModel.h"

#include <string>

namespace qb {

namespace {

// The prefix must bring its own closing point, as nothing is put between it and the id: "net." and
// 3 look up "net.3".
DoneCount tallyUnder(const JList& items, const ProgressStore& progress, std::string_view prefix) {
    return tally(items, [&](std::int64_t id) {
        return progress.done(std::string(prefix) + std::to_string(id));
    });
}

// Counts word sets, not units: an unlocked unit with 3 names adds 3 to the total and asks for sets
// 1, 2 and 3. A locked unit adds to neither number, even if some of its sets were done earlier.
DoneCount germanWordSets(const Content& content, const ProgressStore& progress) {
    DoneCount count;
    for (const J& unit : content.german) {
        if (!unit.boolean("unlocked"))
            continue;
        const auto names = static_cast<std::int64_t>(unit.strs("names").size());
        const std::int64_t id = unit.integer("id");
        count.total += names;
        // Sets are numbered from 1, so the last one is `names` itself.
        for (std::int64_t n = 1; n <= names; ++n) {
            if (progress.germanDone(id, n))
                ++count.done;
        }
    }
    return count;
}

// Returns one of its arguments by reference, so the lists passed in must outlive the result. Year
// 1 and every year outside 2 to 4 get `first`.
const JList& yearList(std::int64_t year, const JList& first, const JList& second,
                      const JList& third, const JList& fourth) {
    switch (year) {
    case 2:
        return second;
    case 3:
        return third;
    case 4:
        return fourth;
    default:
        return first;
    }
}

} // namespace

// An entry with an empty "prefix" falls through to the same rule as a missing entry. Without an
// own prefix, code "ab" gives "ab" for year 1 and "ab2" for year 2.
std::string courseProgressPrefix(const Content& content, std::string_view code, std::int64_t year) {
    if (auto entry = content.courseYear(code, year)) {
        std::string own = entry->str("prefix");
        if (!own.empty())
            return own;
    }
    return year == 1 ? std::string(code) : std::string(code) + std::to_string(year);
}

// Asks `isDone` once per item, so items with the same id are each counted.
DoneCount tally(const JList& items, const std::function<bool(std::int64_t)>& isDone) {
    DoneCount count;
    count.total = static_cast<long long>(items.size());
    for (const J& item : items) {
        if (isDone(item.integer("id")))
            ++count.done;
    }
    return count;
}

// Each case must name the list and the key prefix of the same subject and year. A route kind not
// named here gets no count at all, which differs from the (0, 0) of an empty list.
std::optional<DoneCount> routeProgress(const Content& c, const ProgressStore& p,
                                       const Route& route) {
    const auto under = [&](const JList& items, std::string_view prefix) {
        return std::optional<DoneCount>(tallyUnder(items, p, prefix));
    };
    switch (route.kind()) {
    case RouteKind::netMap:
        return under(c.netLessons, "net.");
    case RouteKind::net2Map:
        return under(c.itLessons("net2"), "net2.");
    case RouteKind::net3Map:
        return under(c.itLessons("net3"), "net3.");
    case RouteKind::net4Map:
        return under(c.itLessons("net4"), "net4.");
    case RouteKind::hwMap:
        return under(c.hw, "hw.");
    case RouteKind::hw2Map:
        return under(c.itLessons("hw2"), "hw2.");
    case RouteKind::hw3Map:
        return under(c.itLessons("hw3"), "hw3.");
    case RouteKind::hw4Map:
        return under(c.itLessons("hw4"), "hw4.");
    case RouteKind::onMap:
        return under(c.on, "on.");
    case RouteKind::on2Map:
        return under(c.on2, "on2.");
    case RouteKind::on3Map:
        return under(c.on3, "on3.");
    case RouteKind::on4Map:
        return under(c.on4, "on4.");
    case RouteKind::litMap:
        return under(c.lit, "lit.");
    case RouteKind::lit2Map:
        return under(c.lit2, "lit2.");
    case RouteKind::lit3Map:
        return under(c.lit3, "lit3.");
    case RouteKind::lit4Map:
        return under(c.lit4, "lit4.");
    // Each year keeps its own prefix, because lesson 1 of two years would otherwise share a key.
    // The pairs hold references, so the lists aren't copied.
    case RouteKind::litYears: {
        DoneCount sum;
        for (const auto& [items, prefix] :
             {std::pair<const JList&, std::string_view>{c.lit, "lit."},
              {c.lit2, "lit2."},
              {c.lit3, "lit3."},
              {c.lit4, "lit4."}}) {
            const DoneCount year = tallyUnder(items, p, prefix);
            sum.done += year.done;
            sum.total += year.total;
        }
        return sum;
    }
    case RouteKind::chemMap:
        return under(c.chem, "chem.");
    case RouteKind::bioMap:
        return under(c.bio, "bio.");
    case RouteKind::mat0Map:
        return under(c.mat0, "mat0.");
    case RouteKind::matMap:
        return under(c.mat, "mat.");
    case RouteKind::mat2Map:
        return under(c.mat2, "mat2.");
    case RouteKind::mat3Map:
        return under(c.mat3, "mat3.");
    case RouteKind::mat4Map:
        return under(c.mat4, "mat4.");
    case RouteKind::fyzMap:
        return under(c.fyz, "fyz.");
    case RouteKind::fyz2Map:
        return under(c.fyz2, "fyz2.");
    case RouteKind::fyz3Map:
        return under(c.fyz3, "fyz3.");
    case RouteKind::fyz4Map:
        return under(c.fyz4, "fyz4.");
    case RouteKind::tgMap:
        return under(c.tg, "tg.");
    case RouteKind::tg2Map:
        return under(c.tg2, "tg2.");
    case RouteKind::tg3Map:
        return under(c.tg3, "tg3.");
    case RouteKind::tg4Map:
        return under(c.tg4, "tg4.");
    case RouteKind::pgMap:
        return under(c.pg, "pg.");
    case RouteKind::pg2Map:
        return under(c.pg2, "pg2.");
    case RouteKind::pg3Map:
        return under(c.pg3, "pg3.");
    case RouteKind::pg4Map:
        return under(c.pg4, "pg4.");
    case RouteKind::swMap:
        return under(c.sw, "sw.");
    case RouteKind::sw2Map:
        return under(c.sw2, "sw2.");
    case RouteKind::sw3Map:
        return under(c.sw3, "sw3.");
    case RouteKind::sw4Map:
        return under(c.sw4, "sw4.");
    case RouteKind::csMap:
        return under(c.cs, "cs.");
    case RouteKind::cs2Map:
        return under(c.cs2, "cs2.");
    case RouteKind::cs3Map:
        return under(c.cs3, "cs3.");
    case RouteKind::cs4Map:
        return under(c.cs4, "cs4.");
    case RouteKind::mluvnice:
        return under(c.mluvnice, "mluv.");
    case RouteKind::deMap: {
        // The key keeps the real year even where the list falls back: year 7 counts the lessons of
        // `c.de` under "de.7.", apart from year 1's "de.1.".
        const std::int64_t y = route.year();
        return under(yearList(y, c.de, c.de2, c.de3, c.de4), "de." + std::to_string(y) + ".");
    }
    case RouteKind::enMap: {
        const std::int64_t y = route.year();
        return under(yearList(y, c.en, c.en2, c.en3, c.en4), "en." + std::to_string(y) + ".");
    }
    case RouteKind::courseMap: {
        const std::int64_t y = route.year();
        const std::string code(route.courseCode());
        // The point is added here because courseProgressPrefix returns the prefix without it.
        return under(c.courseLessons(code, y), courseProgressPrefix(c, code, y) + ".");
    }
    case RouteKind::roadmap:
        return germanWordSets(c, p);
    default:
        return std::nullopt;
    }
}

std::optional<DoneCount> routeProgress(const AppModel& vm, const Route& route) {
    return routeProgress(vm.content(), vm.progress(), route);
}

} // namespace qb
