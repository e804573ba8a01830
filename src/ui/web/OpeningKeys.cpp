#include "ui/web/OpeningKeys.h"

#include "ui/web/SessionSecret.h"

#include <system_error>

namespace qb::ui {

OpeningKeys::OpeningKeys(Clock clock) : m_clock(std::move(clock)) {
}

OpeningKeys::~OpeningKeys() {
    close();
}

void OpeningKeys::removePage(const Pending& pending) {
    if (pending.page.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(pending.page, ignored);
}

void OpeningKeys::dropExpired(std::chrono::steady_clock::time_point now) {
    while (!m_pending.empty() && now - m_pending.front().issued > lifetime) {
        removePage(m_pending.front());
        m_pending.pop_front();
    }
}

std::optional<std::string> OpeningKeys::issue() {
    auto key = makeSessionSecret();
    if (!key)
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    if (m_closed)
        return std::nullopt;
    auto const now = m_clock();
    dropExpired(now);
    if (m_pending.size() >= maxPending) {
        removePage(m_pending.front());
        m_pending.pop_front();
    }
    m_pending.push_back({*key, now, {}});
    return key;
}

void OpeningKeys::attachPage(std::string_view key, std::filesystem::path page) {
    std::lock_guard lock(m_mutex);
    for (auto& pending : m_pending) {
        if (secretsEqual(pending.key, key)) {
            pending.page = std::move(page);
            return;
        }
    }
    removePage({{}, {}, std::move(page)});
}

std::deque<OpeningKeys::Pending>::iterator OpeningKeys::find(std::string_view key) {
    dropExpired(m_clock());
    // Every pending key is compared, so the time taken does not tell which one matched.
    auto match = m_pending.end();
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (secretsEqual(it->key, key))
            match = it;
    }
    return match;
}

bool OpeningKeys::redeem(std::string_view key) {
    std::lock_guard lock(m_mutex);
    if (m_closed)
        return false;
    auto const match = find(key);
    if (match == m_pending.end())
        return false;
    removePage(*match);
    m_pending.erase(match);
    return true;
}

bool OpeningKeys::wouldRedeem(std::string_view key) {
    std::lock_guard lock(m_mutex);
    return !m_closed && find(key) != m_pending.end();
}

void OpeningKeys::sweep() {
    std::lock_guard lock(m_mutex);
    dropExpired(m_clock());
}

void OpeningKeys::close() {
    std::lock_guard lock(m_mutex);
    m_closed = true;
    for (auto const& pending : m_pending)
        removePage(pending);
    m_pending.clear();
}

} // namespace qb::ui
