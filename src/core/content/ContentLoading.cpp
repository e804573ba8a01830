#include "core/content/ContentLoading.h"

#include <utility>

namespace qb {

ContentLoading loadContentInBackground(std::string path) {
    return std::async(std::launch::async, [path = std::move(path)] { return Content::load(path); })
        .share();
}

} // namespace qb
