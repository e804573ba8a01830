#include "core/stores/QuillAiStore.h"

namespace qb {

QuillAiStore::QuillAiStore(std::shared_ptr<KeyValueStore> defaults,
                           std::shared_ptr<const Clock> clock,
                           std::shared_ptr<const Calendar> calendar)
    : m_defaults(std::move(defaults)), m_clock(std::move(clock)), m_calendar(std::move(calendar)) {
}

void QuillAiStore::ensureToday() {
    auto today = m_calendar->dayText(m_clock->now());
    if (m_defaults->textValue(dateKey) == today)
        return;
    m_defaults->setText(dateKey, today);
    m_defaults->setInt(usedKey, 0);
}

std::int64_t QuillAiStore::usedToday() {
    ensureToday();
    return m_defaults->getInt(usedKey);
}

void QuillAiStore::setUsedToday(std::int64_t count) {
    ensureToday();
    m_defaults->setInt(usedKey, count);
}

} // namespace qb
