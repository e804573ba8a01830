#include "core/stores/StreakStore.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <charconv>

namespace qb {

namespace {

Clock::TimePoint moved(const Calendar& calendar, Clock::TimePoint now, std::int64_t days) {
    return calendar.addingDays(now, days).value_or(now);
}

} // namespace

StreakStore::StreakStore(std::shared_ptr<KeyValueStore> defaults,
                         std::shared_ptr<const Clock> clock,
                         std::shared_ptr<const Calendar> calendar)
    : m_defaults(std::move(defaults)), m_clock(std::move(clock)), m_calendar(std::move(calendar)) {
}

Clock::TimePoint StreakStore::date(std::int64_t offsetDays) const {
    return moved(*m_calendar, m_clock->now(), offsetDays);
}

std::string StreakStore::dayText(std::int64_t offsetDays) const {
    return m_calendar->dayText(date(offsetDays));
}

namespace {

std::set<std::string> parseDays(std::string_view stored) {
    std::set<std::string> days;
    std::string_view rest = stored;
    while (true) {
        auto comma = rest.find(',');
        auto piece = rest.substr(0, comma);
        if (utf8ScalarCount(piece) == 10)
            days.emplace(piece);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return days;
}

} // namespace

std::set<std::string> StreakStore::loadSet(std::string_view key) const {
    return parseDays(m_defaults->getText(key));
}

const std::set<std::string>& StreakStore::savedDays(std::string_view key) const {
    ParsedDays& parsed = key == frozenKey ? m_frozen : m_done;
    std::string stored = m_defaults->getText(key);
    if (!parsed.read || stored != parsed.text) {
        parsed.days = parseDays(stored);
        parsed.text = std::move(stored);
        parsed.read = true;
    }
    return parsed.days;
}

void StreakStore::saveSet(std::string_view key, const std::set<std::string>& days) {
    // The set is sorted already; the latest days are its end.
    auto first = days.begin();
    if (days.size() > keptDays)
        std::advance(first, days.size() - keptDays);
    std::string joined;
    for (auto day = first; day != days.end(); ++day) {
        if (!joined.empty())
            joined += ',';
        joined += *day;
    }
    m_defaults->setText(key, joined);
}

std::int64_t StreakStore::currentStreak() const {
    return streakOver(savedDays(daysKey), savedDays(frozenKey));
}

std::int64_t StreakStore::streakOver(const std::set<std::string>& done,
                                     const std::set<std::string>& frozen) const {
    // The saved length of the run up to its anchor day; the walk below takes it over when it
    // reaches that day, so days trimmed from the list still count.
    std::string anchorDay;
    std::int64_t anchorLength = 0;
    const std::string run = m_defaults->getText(runKey);
    if (auto colon = run.find(':'); colon == 10) {
        const char* first = run.data() + colon + 1;
        const char* last = run.data() + run.size();
        auto [end, error] = std::from_chars(first, last, anchorLength);
        if (error == std::errc() && end == last && first != last && anchorLength >= 1)
            anchorDay = run.substr(0, colon);
    }
    auto now = m_clock->now();
    std::int64_t offset = done.contains(m_calendar->dayText(now)) ? 0 : -1;
    std::int64_t count = 0;
    // Only a day in one of the lists lets the walk go on, so a sound calendar never needs more
    // steps than the lists hold; the bound and the stop at a failed date end it when the
    // calendar cannot move back.
    const size_t bound = done.size() + frozen.size() + 1;
    for (size_t step = 0; step < bound; ++step, --offset) {
        auto time = offset == 0 ? std::optional(now) : m_calendar->addingDays(now, offset);
        if (!time)
            break;
        auto day = m_calendar->dayText(*time);
        if (!anchorDay.empty() && day == anchorDay && done.contains(day))
            return count + anchorLength;
        if (done.contains(day))
            ++count;
        else if (!frozen.contains(day))
            break;
    }
    return count;
}

std::optional<StreakIgnition> StreakStore::recordToday() {
    auto today = dayText(0);
    auto done = loadSet(daysKey);
    if (today.empty() || done.contains(today))
        return std::nullopt;
    StreakIgnition ignition;
    auto frozen = loadSet(frozenKey);
    ignition.previous = streakOver(done, frozen);
    done.insert(today);
    // Counted before the list is cut to its latest days.
    ignition.current = streakOver(done, frozen);
    saveSet(daysKey, done);
    m_defaults->setText(runKey, today + ":" + std::to_string(ignition.current));
    if (m_defaults->getInt(bestKey) < ignition.current)
        m_defaults->setInt(bestKey, ignition.current);
    if (ignition.current > 0 && ignition.current % 7 == 0) {
        auto stock = freezesAvailable();
        if (stock < maximumFreezes) {
            m_defaults->setInt(freezesKey, stock + 1);
            ignition.earnedFreeze = true;
        }
    }
    return ignition;
}

bool StreakStore::applyAutoFreezeIfNeeded() {
    auto done = loadSet(daysKey);
    auto frozen = loadSet(frozenKey);
    auto yesterday = dayText(-1);
    auto dayBefore = dayText(-2);
    auto covered = [&](const std::string& day) {
        return done.contains(day) || frozen.contains(day);
    };
    if (covered(yesterday) || !covered(dayBefore))
        return false;
    auto stock = freezesAvailable();
    if (stock == 0)
        return false;
    frozen.insert(yesterday);
    saveSet(frozenKey, frozen);
    m_defaults->setInt(freezesKey, stock - 1);
    return true;
}

std::int64_t StreakStore::freezesAvailable() {
    // A value that cannot be read counts as never stored.
    auto stored = m_defaults->intValue(freezesKey);
    if (!stored) {
        m_defaults->setInt(freezesKey, maximumFreezes);
        return maximumFreezes;
    }
    return std::clamp<std::int64_t>(*stored, 0, maximumFreezes);
}

std::vector<StreakDay> StreakStore::last7Days() const {
    const auto& done = savedDays(daysKey);
    const auto& frozen = savedDays(frozenKey);
    auto now = m_clock->now();
    std::vector<StreakDay> week;
    for (std::int64_t offset = -6; offset <= 0; ++offset) {
        auto time = moved(*m_calendar, now, offset);
        StreakDay day;
        day.date = m_calendar->dayText(time);
        day.done = done.contains(day.date);
        day.frozen = frozen.contains(day.date) && !day.done;
        day.isToday = offset == 0;
        day.weekdayIndex = (m_calendar->weekday(time) + 5) % 7;
        week.push_back(std::move(day));
    }
    return week;
}

bool StreakStore::isDoneToday() const {
    return savedDays(daysKey).contains(dayText(0));
}

bool StreakStore::isYesterdayFrozen() const {
    return savedDays(frozenKey).contains(dayText(-1));
}

std::int64_t StreakStore::bestStreak() const {
    return m_defaults->getInt(bestKey);
}

const StreakSummary& StreakStore::summary() {
    // Both are read before the figures: a write made meanwhile, the summary's own first stock
    // of freezes included, makes the next call work it out again rather than go unseen.
    const std::uint64_t revision = m_defaults->revisionUnder(keyPrefix);
    std::string today = dayText(0);
    if (m_summary && m_summary->revision == revision && m_summary->today == today)
        return m_summary->summary;
    StreakSummary summary;
    summary.current = currentStreak();
    summary.best = std::max(bestStreak(), summary.current);
    summary.doneToday = isDoneToday();
    summary.yesterdayFrozen = isYesterdayFrozen();
    summary.freezes = freezesAvailable();
    summary.week = last7Days();
    ++m_summaryComputations;
    m_summary =
        KeptSummary{.revision = revision, .today = std::move(today), .summary = std::move(summary)};
    return m_summary->summary;
}

} // namespace qb
