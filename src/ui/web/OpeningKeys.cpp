#include "ui/web/OpeningKeys.h"

#include "ui/web/SessionSecret.h"

namespace qb::ui {

std::optional<std::string> OpeningKeys::issue() {
    auto key = makeSessionSecret();
    if (!key)
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    if (m_closed)
        return std::nullopt;
    if (m_pending.size() >= maxPending)
        m_pending.pop_front();
    m_pending.push_back(*key);
    return key;
}

bool OpeningKeys::redeem(std::string_view key) {
    std::lock_guard lock(m_mutex);
    if (m_closed)
        return false;
    // Every pending key is compared, so the time taken does not tell which one matched.
    auto match = m_pending.end();
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (secretsEqual(*it, key))
            match = it;
    }
    if (match == m_pending.end())
        return false;
    m_pending.erase(match);
    return true;
}

void OpeningKeys::close() {
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_pending.clear();
}

} // namespace qb::ui
