#pragma once

#include "core/video/InteractiveVideo.h"
#include "video/narration/VideoStudioAudio.h"
#include "video/player/VideoPlayer.h"

#include <memory>

namespace qb {

class AppModel;
class MainQueue;
class MediaStore;
class SpeechSynthesizer;

// What a video player narrates with: speech synthesis and recorded narrations.
struct VideoNarrationServices {
    std::shared_ptr<SpeechSynthesizer> synthesizer;
    StudioAudioServices recordings;

    // espeak-ng, libcurl and the caches folder; media goes to the window's store.
    static VideoNarrationServices system(MainQueue& queue, std::shared_ptr<MediaStore> media);
};

// A player for one video with a Czech narrator and the video's recorded narration. A view keeps
// it for as long as it shows the video (`ViewContext::queue()` and `media()` give the rest).
std::shared_ptr<VideoPlayer> makeVideoPlayer(AppModel& model, MainQueue& queue,
                                             VideoNarrationServices services,
                                             std::shared_ptr<const InteractiveVideo> video,
                                             bool autoPlay);

} // namespace qb
