#pragma once

#include "core/content/Content.h"
#include "core/content/UiLang.h"
#include "video/stage/VideoHubListing.h"

#include <memory>
#include <vector>

namespace qb {

class WorkQueue;

// The video catalog of a content in one language, every subject's, made once (with its index)
// and kept for as long as the content lives. Making it reads every lesson of a large content (a
// tenth of a second and more), so the program makes it on a worker after start; the hub lists what
// is made, filtered by the learner's subjects.
namespace VideoCatalogStore {

using Catalog = std::shared_ptr<const IndexedVideoCatalog>;

// Starts making the catalog on `worker`, unless it is made or being made.
void prepare(const std::shared_ptr<const Content>& content, UiLang lang, WorkQueue& worker);

// The catalog: kept, or waited for while a worker makes it, or made now on this thread (also
// when the worker has not begun it yet).
Catalog get(const std::shared_ptr<const Content>& content, UiLang lang);

// Whether get() would return at once with a made catalog.
bool isReady(const std::shared_ptr<const Content>& content, UiLang lang);

} // namespace VideoCatalogStore

} // namespace qb
