#pragma once

#include "core/content/Content.h"

#include <functional>
#include <future>
#include <memory>
#include <string>

namespace qb {

// Content being read and parsed on its own thread, from the moment this is called: start-up
// opens the saved state and the shell meanwhile, and the model waits for it where it needs it.
// The content is immutable once loaded; any number of holders may wait for it.
using ContentLoading = std::shared_future<std::shared_ptr<const Content>>;

// Starts loading `path` as Content::load does (empty content when it cannot be read).
// `loaded`, when given, runs on the loading thread once the content is built, before any
// holder's wait ends.
ContentLoading loadContentInBackground(std::string path, std::function<void()> loaded = {});

} // namespace qb
