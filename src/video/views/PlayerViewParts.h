#pragma once

#include "model/AppModel.h"
#include "model/ModelText.h"
#include "theme/Accent.h"
#include "theme/Palette.h"
#include "ui/Node.h"
#include "video/player/VideoPlayer.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

// What every piece of the player view reads while one frame is built: the player (whose
// operations the buttons call), the model, the subject accent and the screen palette.
struct PlayerViewParts {
    std::shared_ptr<VideoPlayer> player;
    AppModel* vm;
    Accent accent;
    Palette palette;
    std::optional<std::function<void()>> onGoToExercise;
    std::optional<std::function<void()>> onClose;

    std::string tr(std::string_view key) const { return qb::tr(*vm, key); }
    ui::Color solid() const;
};

// The accent as an environment for kit controls below a node (badges, solid buttons).
ui::Node accentedNode(ui::Node node, const Accent& accent);

// The stage: background, HUD, the beat's layout or a card, paused hint and caption.
ui::Node playerStage(const PlayerViewParts& parts);
// Under the stage: time row, time bar, buttons; then the chapter list.
ui::Node playerControls(const PlayerViewParts& parts);
ui::Node playerChapters(const PlayerViewParts& parts);

// What a step of the clock may change of the caption and the beat stepper: where the caption's
// bright part ends (npos when it is all bright) and the active marker's fill in whole points.
std::size_t captionSplit(const VideoMoment& moment);
double beatStepperFill(double beatProgress);

// The stage layouts of one beat; their diagram, code, progress line and beat stepper follow
// the clock on their own.
ui::Node introTitleSlate(const PlayerViewParts& parts, const VideoScene& scene);
ui::Node pointSplitStage(const PlayerViewParts& parts, const VideoScene& scene,
                         std::int64_t pointIndex, const std::string& pointText);
ui::Node tipSpotlightStage(const PlayerViewParts& parts, const VideoScene& scene,
                           const std::string& tipText);
ui::Node beatStepperRow(const PlayerViewParts& parts, const VideoScene& scene,
                        std::int64_t activePointIndex, bool showTipLit);
ui::Node speakingBars(const PlayerViewParts& parts);
ui::Node stageHudPill(const PlayerViewParts& parts, std::string label, bool active,
                      std::function<void()> action);

// The cards shown on the stage in place of the beat's layout.
ui::Node checkpointCard(const PlayerViewParts& parts, const VideoCheckpoint& checkpoint);
ui::Node completedCard(const PlayerViewParts& parts);

} // namespace qb
