#include "video/VideoPlayerFactory.h"

#include "platform/speech/EspeakSpeechSynthesizer.h"
#include "video/narration/VideoNarrator.h"

namespace qb {

VideoNarrationServices VideoNarrationServices::system(MainQueue& queue,
                                                      std::shared_ptr<MediaStore> media) {
    return {std::make_shared<EspeakSpeechSynthesizer>(queue),
            StudioAudioServices::system(std::move(media))};
}

std::shared_ptr<VideoPlayer> makeVideoPlayer(AppModel& model, MainQueue& queue,
                                             VideoNarrationServices services,
                                             std::shared_ptr<const InteractiveVideo> video,
                                             bool autoPlay) {
    auto narrator = std::make_shared<VideoNarrator>(std::move(services.synthesizer),
                                                    services.recordings.media, queue);
    auto recording = std::make_shared<VideoStudioAudio>(std::move(services.recordings), queue);
    return std::make_shared<VideoPlayer>(model, queue, std::move(video), autoPlay,
                                         std::move(narrator), std::move(recording));
}

} // namespace qb
