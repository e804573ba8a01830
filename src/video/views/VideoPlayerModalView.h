#pragma once

#include "core/video/InteractiveVideo.h"
#include "ui/Node.h"

#include <memory>

namespace qb {

class AppModel;

// The sheet a video plays in: a header with the video's badge, title and close button above
// the player. Closing, and the end card's exercise action, clear the model's video first.
struct VideoPlayerModalView {
    AppModel* vm;
    std::shared_ptr<const InteractiveVideo> video;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
