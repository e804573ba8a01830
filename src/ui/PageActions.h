#pragma once

#include "ui/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qb::ui {

class UpdateLink;

// Something the page does once, outside the view tree: scroll, download a file, open a tab.
struct PageCommand {
    enum class Kind : std::uint8_t { scrollTo, download, openUrl };
    Kind kind = Kind::scrollTo;
    std::uint64_t scope = 0; // scrollTo: the reader whose subtree holds the target
    std::string target;      // scrollTo: the explicit id; openUrl: the address; download: file name
    std::optional<UnitPoint> anchor;
    bool animated = true;
    std::string mimeType; // download
    std::string bytes;    // download
};

// Commands wait here for the next frame sent to the page.
class PageCommandQueue {
public:
    explicit PageCommandQueue(std::shared_ptr<UpdateLink> link) : m_link(std::move(link)) {}
    void push(PageCommand command);
    std::vector<PageCommand> take();

private:
    std::shared_ptr<UpdateLink> m_link;
    std::vector<PageCommand> m_pending;
};

// A handle views and their closures keep to act on the page; it does nothing once the window
// is gone.
class PageActions {
public:
    PageActions() = default;
    explicit PageActions(std::weak_ptr<PageCommandQueue> queue) : m_queue(std::move(queue)) {}

    // Hands a file to the browser as a download (the share action of a desktop page).
    void download(std::string fileName, std::string mimeType, std::string bytes) const;
    // Opens an http or https address in a new browser tab; other addresses are ignored.
    void openUrl(std::string url) const;

private:
    std::weak_ptr<PageCommandQueue> m_queue;
};

// Scrolls the scroll views inside a ScrollViewReader to a child with an explicit id.
class ScrollProxy {
public:
    ScrollProxy() = default;
    ScrollProxy(std::weak_ptr<PageCommandQueue> queue, std::uint64_t scope)
        : m_queue(std::move(queue)), m_scope(scope) {}

    // `anchor` picks which part of the target lines up with the same part of the visible area
    // (top, centre, bottom); none scrolls as little as needed.
    void scrollTo(std::string id, std::optional<UnitPoint> anchor = std::nullopt,
                  bool animated = true) const;

private:
    std::weak_ptr<PageCommandQueue> m_queue;
    std::uint64_t m_scope = 0;
};

// Whether a link address may be opened from the page.
bool isSafeExternalUrl(const std::string& url);

} // namespace qb::ui
