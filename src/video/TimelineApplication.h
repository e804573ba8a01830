#pragma once

#include "core/video/InteractiveVideo.h"
#include "video/VideoAudioTimeline.h"

namespace qb {

// The video retimed to its recording: every scene and beat the timeline times takes the
// recorded start and length (a scene at least 0.5 s, a beat at least 0.25 s, starts at least
// 0); the rest keep their estimates, and nothing else changes. Where the timeline repeats a
// scene index or a beat id, the first one counts.
InteractiveVideo applyingTimeline(const InteractiveVideo& video,
                                  const VideoAudioTimeline& timeline);

} // namespace qb
