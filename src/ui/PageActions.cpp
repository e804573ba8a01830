/*
 * Queues one-off page commands and hands them over in batches. PageActions and ScrollProxy hold
 * weak pointers, so each call locks the queue first and drops the command if it is gone; push then
 * stores it and notifies the link, and take empties the queue.
 */
#include "ui/PageActions.h"

#include "ui/State.h"

#include <algorithm>
#include <cctype>

namespace qb::ui {

void PageCommandQueue::push(PageCommand command) {
    // Stored before notifying, so that anything reacting to the notification at once already finds
    // the command. The link may be null; the command then just waits for take.
    m_pending.push_back(std::move(command));
    if (m_link)
        m_link->notify();
}

std::vector<PageCommand> PageCommandQueue::take() {
    std::vector<PageCommand> out;
    // Swapping with an empty vector hands over the commands in push order and leaves the queue
    // empty, so none is delivered twice.
    out.swap(m_pending);
    return out;
}

void PageActions::download(std::string fileName, std::string mimeType, std::string bytes) const {
    if (auto queue = m_queue.lock()) {
        PageCommand c;
        c.kind = PageCommand::Kind::download;
        c.target = std::move(fileName);
        c.mimeType = std::move(mimeType);
        c.bytes = std::move(bytes);
        queue->push(std::move(c));
    }
}

void PageActions::openUrl(std::string url) const {
    if (!isSafeExternalUrl(url))
        return;
    if (auto queue = m_queue.lock()) {
        PageCommand c;
        c.kind = PageCommand::Kind::openUrl;
        c.target = std::move(url);
        queue->push(std::move(c));
    }
}

void ScrollProxy::scrollTo(std::string id, std::optional<UnitPoint> anchor, bool animated) const {
    if (auto queue = m_queue.lock()) {
        PageCommand c;
        c.kind = PageCommand::Kind::scrollTo;
        c.scope = m_scope;
        c.target = std::move(id);
        c.anchor = anchor;
        c.animated = animated;
        queue->push(std::move(c));
    }
}

bool isSafeExternalUrl(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        std::string_view p(prefix);
        if (url.size() < p.size())
            return false;
        for (size_t i = 0; i < p.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i])
                return false;
        }
        return true;
    };
    bool const schemeOk = startsWith("https://") || startsWith("http://") || startsWith("mailto:");
    // Control characters and spaces never belong in an address we hand to the browser.
    bool const clean = std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
    });
    return schemeOk && clean && url.size() <= 4096;
}

} // namespace qb::ui
