/*
 * Runs Content::load on a thread of its own and hands the result out as a shared future.
 */
#include "core/content/ContentLoading.h"

#include <utility>

namespace qb {

ContentLoading loadContentInBackground(std::string path, std::function<void()> loaded) {
    return std::async(std::launch::async,
                      [path = std::move(path), loaded = std::move(loaded)] {
                          auto content = Content::load(path);
                          // An exception thrown here would reach the holders in place of the
                          // content.
                          if (loaded)
                              loaded();
                          return content;
                      })
        .share();
}

} // namespace qb
