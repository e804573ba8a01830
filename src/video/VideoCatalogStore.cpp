#include "video/VideoCatalogStore.h"

#include "platform/WorkQueue.h"
#include "video/InteractiveVideoBuilder.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace qb::VideoCatalogStore {

namespace {

struct Entry {
    std::weak_ptr<const Content> content;
    UiLang lang = UiLang::cs;
    bool making = false;
    // The worker has begun: a reader waits for it rather than making a second catalog.
    bool started = false;
    Catalog catalog;
};

struct Store {
    std::mutex mutex;
    std::condition_variable made;
    std::vector<Entry> entries;

    // The entry of `content` in `lang`; entries of contents that are gone are dropped.
    Entry* find(const std::shared_ptr<const Content>& content, UiLang lang) {
        std::erase_if(entries, [](const Entry& e) { return e.content.expired(); });
        for (Entry& entry : entries)
            if (entry.lang == lang && entry.content.lock() == content)
                return &entry;
        return nullptr;
    }
    Entry& findOrAdd(const std::shared_ptr<const Content>& content, UiLang lang) {
        if (Entry* entry = find(content, lang))
            return *entry;
        entries.push_back({content, lang, false, false, nullptr});
        return entries.back();
    }
};

Store& store() {
    static Store s;
    return s;
}

Catalog make(const std::shared_ptr<const Content>& content, UiLang lang) {
    return std::make_shared<const IndexedVideoCatalog>(
        InteractiveVideoBuilder::catalog(content, lang, std::nullopt));
}

// Marks the making given up when a queue drops its task without running it, so a reader
// that waits makes the catalog itself.
struct Making {
    std::weak_ptr<const Content> content;
    UiLang lang = UiLang::cs;
    bool finished = false;

    Making(std::weak_ptr<const Content> of, UiLang in) : content(std::move(of)), lang(in) {}
    Making(const Making&) = delete;
    Making& operator=(const Making&) = delete;
    ~Making() {
        if (finished)
            return;
        Store& s = store();
        std::lock_guard lock(s.mutex);
        if (auto alive = content.lock())
            if (Entry* entry = s.find(alive, lang))
                entry->making = entry->started = false;
        s.made.notify_all();
    }
};

} // namespace

void prepare(const std::shared_ptr<const Content>& content, UiLang lang, WorkQueue& worker) {
    if (!content)
        return;
    Store& s = store();
    {
        std::lock_guard lock(s.mutex);
        Entry& entry = s.findOrAdd(content, lang);
        if (entry.catalog || entry.making)
            return;
        entry.making = true;
    }
    auto making = std::make_shared<Making>(content, lang);
    worker.post([making](std::stop_token) {
        auto const alive = making->content.lock();
        if (!alive)
            return;
        Store& kept = store();
        {
            std::lock_guard lock(kept.mutex);
            Entry& entry = kept.findOrAdd(alive, making->lang);
            // A reader that came first made it already.
            if (entry.catalog) {
                entry.making = false;
                making->finished = true;
                return;
            }
            entry.started = true;
        }
        Catalog catalog = make(alive, making->lang);
        std::lock_guard lock(kept.mutex);
        Entry& entry = kept.findOrAdd(alive, making->lang);
        if (!entry.catalog)
            entry.catalog = std::move(catalog);
        entry.making = entry.started = false;
        making->finished = true;
        kept.made.notify_all();
    });
}

Catalog get(const std::shared_ptr<const Content>& content, UiLang lang) {
    if (!content)
        return std::make_shared<const IndexedVideoCatalog>(std::vector<VideoCatalogItem>());
    Store& s = store();
    {
        std::unique_lock lock(s.mutex);
        // A worker that has begun is waited for; one whose turn has not come (its queue is busy
        // with other work) is not: the catalog is made here and the worker finds it made.
        s.made.wait(lock, [&] {
            const Entry* entry = s.find(content, lang);
            return !entry || !entry->started;
        });
        if (const Entry* entry = s.find(content, lang); entry && entry->catalog)
            return entry->catalog;
    }
    // Not asked for before: made here, and kept.
    Catalog catalog = make(content, lang);
    std::lock_guard lock(s.mutex);
    Entry& entry = s.findOrAdd(content, lang);
    if (!entry.catalog)
        entry.catalog = std::move(catalog);
    return entry.catalog;
}

bool isReady(const std::shared_ptr<const Content>& content, UiLang lang) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    const Entry* entry = s.find(content, lang);
    return entry && entry->catalog;
}

} // namespace qb::VideoCatalogStore
