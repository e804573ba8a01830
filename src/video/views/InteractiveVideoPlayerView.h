#pragma once

#include "core/video/InteractiveVideo.h"
#include "ui/Node.h"

#include <functional>
#include <memory>
#include <optional>

namespace qb {

class AppModel;
class VideoPlayer;
namespace ui {
class ViewContext;
}

// Makes the player a view plays with. The program's narrates with espeak-ng and downloaded
// recordings; tests and benchmarks put their own in the environment.
struct VideoPlayerMakerKey {
    using Value = std::function<std::shared_ptr<VideoPlayer>(
        AppModel&, ui::ViewContext&, std::shared_ptr<const InteractiveVideo>, bool autoPlay)>;
    static Value defaultValue();
};

// The video player: the stage with its HUD, caption and cards, the controls under it and the
// chapter list. It keeps one player while it is shown: showing it prepares the recording and
// starts playing when `autoPlay` is set, leaving stops narration and cancels the download.
// The completion card offers `onGoToExercise`, else `onClose`, as its primary button.
struct InteractiveVideoPlayerView {
    AppModel* vm;
    std::shared_ptr<const InteractiveVideo> video;
    bool autoPlay = true;
    std::optional<std::function<void()>> onGoToExercise{};
    std::optional<std::function<void()>> onClose{};

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
