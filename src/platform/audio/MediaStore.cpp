#include "platform/audio/MediaStore.h"

#include "platform/SecureRandom.h"

namespace qb {

namespace {

std::size_t heldBytes(const MediaStore::Item& item) {
    return item.bytes ? item.bytes->size() : 0;
}

} // namespace

bool isPlainContentType(std::string_view type) {
    if (type.empty() || type.size() > 100 || type.find('/') == std::string_view::npos)
        return false;
    for (char c : type) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
              c == '+' || c == '.'))
            return false;
    }
    return true;
}

MediaStore::MediaStore(Limits limits) : m_limits(limits) {
}

std::optional<std::string> MediaStore::add(std::string contentType,
                                           std::shared_ptr<const std::string> bytes) {
    if (!bytes)
        return std::nullopt;
    return insert(Item{std::move(contentType), std::move(bytes), {}});
}

std::optional<std::string> MediaStore::addFile(std::string contentType,
                                               std::filesystem::path file) {
    return insert(Item{std::move(contentType), nullptr, std::move(file)});
}

std::optional<std::string> MediaStore::insert(Item item) {
    if (!isPlainContentType(item.contentType) || heldBytes(item) > m_limits.bytes ||
        m_limits.entries == 0)
        return std::nullopt;
    auto token = randomHexToken(32);
    if (!token)
        return std::nullopt;
    std::string path = std::string(pathPrefix) + *token;
    std::lock_guard lock(m_mutex);
    evictFor(heldBytes(item));
    m_bytes += heldBytes(item);
    m_order.push_back(path);
    m_entries.emplace(path, Entry{std::move(item), std::prev(m_order.end())});
    return path;
}

void MediaStore::evictFor(std::size_t incoming) {
    while (!m_order.empty() &&
           (m_bytes + incoming > m_limits.bytes || m_entries.size() + 1 > m_limits.entries)) {
        auto it = m_entries.find(m_order.front());
        m_bytes -= heldBytes(it->second.item);
        m_entries.erase(it);
        m_order.pop_front();
    }
}

void MediaStore::remove(std::string_view path) {
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(path);
    if (it == m_entries.end())
        return;
    m_bytes -= heldBytes(it->second.item);
    m_order.erase(it->second.position);
    m_entries.erase(it);
}

std::optional<MediaStore::Item> MediaStore::find(std::string_view path) {
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(path);
    if (it == m_entries.end())
        return std::nullopt;
    m_order.splice(m_order.end(), m_order, it->second.position);
    return it->second.item;
}

std::size_t MediaStore::bytesHeld() const {
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

std::size_t MediaStore::size() const {
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

} // namespace qb
