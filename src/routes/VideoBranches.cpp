#include "routes/VideoBranches.h"

#include "video/views/VideoHubScreen.h"

namespace qb::branch {

ui::Node videos(AppModel& vm) {
    return VideoHubScreen{&vm};
}

} // namespace qb::branch
