#include "video/narration/VideoStudioAudio.h"

#include "platform/CurlHttpClient.h"
#include "platform/MainQueue.h"
#include "platform/WorkQueue.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/MediaStore.h"
#include "video/narration/RecordingCache.h"
#include "video/narration/RecordingDownload.h"

#include <algorithm>
#include <cmath>

namespace qb {

namespace {

constexpr const char* kMp3Type = "audio/mpeg";

} // namespace

// What a finished download hands to the main queue.
struct VideoStudioAudio::Download {
    std::shared_ptr<const VideoAudioTimeline> timeline;
    std::optional<std::filesystem::path> storedFile;
    std::shared_ptr<const std::string> audio; // when it could not be stored
};

StudioAudioServices StudioAudioServices::system(std::shared_ptr<MediaStore> media,
                                                const EnvironmentLookup& environment) {
    return {std::move(media),
            std::make_shared<CurlHttpClient>(
                HttpTimeouts{std::chrono::seconds(10), std::chrono::seconds(18)}),
            RecordingCache::defaultFolder(environment)};
}

VideoStudioAudio::VideoStudioAudio(StudioAudioServices services, MainQueue& queue)
    : m_services(std::move(services)), m_queue(queue),
      m_audio(std::make_shared<AudioPlayer>(queue)),
      m_self(std::make_shared<VideoStudioAudio*>(this)),
      m_worker(std::make_unique<WorkQueue>("quillbrook.videoAudio", 1)) {
    m_audio->setListener([weak = std::weak_ptr<VideoStudioAudio*>(m_self)](const MediaEvent& e) {
        if (auto self = weak.lock())
            (*self)->heard(e);
    });
}

VideoStudioAudio::~VideoStudioAudio() {
    m_self.reset();
    if (m_loadTask)
        m_loadTask->request_stop();
    m_worker.reset();
    m_audio->setListener({});
    unload();
}

void VideoStudioAudio::prepare(const std::string& audioKey, const std::string& backendUrl) {
    if (audioKey == m_loadedKey &&
        (m_state == StudioAudioState::ready || m_state == StudioAudioState::loading))
        return;
    stopAndCancel();
    m_loadedKey = audioKey;
    m_didFinishNaturally = false;

    if (m_services.cache) {
        if (auto hit = RecordingCache(*m_services.cache).load(audioKey)) {
            auto timeline = VideoAudioTimeline::parse(hit->timeline);
            auto path = m_services.media->addFile(kMp3Type, hit->audioFile);
            if (timeline && path) {
                becomeReady(std::move(*path),
                            std::make_shared<const VideoAudioTimeline>(std::move(*timeline)), true);
                return;
            }
            if (path)
                m_services.media->remove(*path);
        }
    }

    const auto addresses = recordingAddresses(backendUrl, audioKey);
    if (!addresses) {
        m_state = StudioAudioState::unavailable;
        return;
    }
    m_state = StudioAudioState::loading;
    std::stop_source cancel;
    m_loadTask = cancel;
    // A download that throws ends as one that found nothing, so "loading" does not stay.
    auto onFailure = [weak = std::weak_ptr<VideoStudioAudio*>(m_self), &queue = m_queue,
                      key = audioKey](const std::string&) {
        queue.post([weak, key] {
            if (auto self = weak.lock())
                (*self)->downloaded(key, std::nullopt);
        });
    };
    m_worker->post(onFailure, [weak = std::weak_ptr<VideoStudioAudio*>(m_self), &queue = m_queue,
                               http = m_services.http, cacheFolder = m_services.cache,
                               key = audioKey, addresses = *addresses,
                               cancel](std::stop_token stopping) {
        // Either the owner's cancel or the worker's own end stops the transfers.
        std::stop_callback forward(stopping, [cancel]() mutable { cancel.request_stop(); });
        auto recording = downloadRecording(*http, addresses, cancel.get_token());
        if (cancel.stop_requested())
            return;
        std::optional<Download> result;
        if (recording) {
            result =
                Download{std::make_shared<const VideoAudioTimeline>(std::move(recording->timeline)),
                         std::nullopt, nullptr};
            if (cacheFolder)
                result->storedFile = RecordingCache(*cacheFolder)
                                         .store(key, recording->timelineBytes, recording->audio);
            if (!result->storedFile)
                result->audio = std::make_shared<const std::string>(std::move(recording->audio));
        }
        queue.post([weak, key, result = std::move(result)]() mutable {
            if (auto self = weak.lock())
                (*self)->downloaded(key, std::move(result));
        });
    });
}

void VideoStudioAudio::downloaded(const std::string& key, std::optional<Download> result) {
    if (key != m_loadedKey || m_state != StudioAudioState::loading)
        return;
    m_loadTask.reset();
    std::optional<std::string> path;
    if (result)
        path = result->storedFile ? m_services.media->addFile(kMp3Type, *result->storedFile)
                                  : m_services.media->add(kMp3Type, result->audio);
    if (!path) {
        m_state = StudioAudioState::unavailable;
        changed();
        return;
    }
    becomeReady(std::move(*path), std::move(result->timeline), false);
    changed();
}

void VideoStudioAudio::becomeReady(std::string mediaPath,
                                   std::shared_ptr<const VideoAudioTimeline> timeline,
                                   bool cached) {
    m_mediaPath = std::move(mediaPath);
    m_fromCache = cached;
    m_audio->load(m_mediaPath);
    m_timeline = std::move(timeline);
    m_didFinishNaturally = false;
    m_state = StudioAudioState::ready;
}

void VideoStudioAudio::heard(const MediaEvent& event) {
    if (!hasPlayer())
        return;
    switch (event.kind) {
    case MediaEvent::Kind::ended:
        m_didFinishNaturally = true;
        changed();
        return;
    case MediaEvent::Kind::error: {
        // A recording that cannot play is no finish: speech takes over from the current time,
        // and a cached copy is not tried again.
        if (m_fromCache && m_services.cache)
            RecordingCache(*m_services.cache).remove(m_loadedKey);
        unload();
        m_state = StudioAudioState::unavailable;
        changed();
        return;
    }
    default:
        return;
    }
}

void VideoStudioAudio::unload() {
    m_timeline.reset();
    m_didFinishNaturally = false;
    if (m_mediaPath.empty())
        return;
    m_audio->load({});
    m_services.media->remove(m_mediaPath);
    m_mediaPath.clear();
    m_fromCache = false;
}

void VideoStudioAudio::stopAndCancel() {
    if (m_loadTask) {
        m_loadTask->request_stop();
        m_loadTask.reset();
    }
    unload();
    m_loadedKey.clear();
    m_state = StudioAudioState::idle;
}

double VideoStudioAudio::playheadFor(double time) const {
    const double at = std::isfinite(time) ? std::max(time, 0.0) : 0.0;
    const double length = m_audio->duration();
    return length > 0 ? std::min(std::max(length - 0.02, 0.0), at) : at;
}

void VideoStudioAudio::ensurePlaying(double at, double speed, bool muted) {
    if (!hasPlayer())
        return;
    m_audio->setRate(speed);
    m_audio->setVolume(muted ? 0 : 1);
    // A recording that ended by itself stays ended; moving it (moveTo) starts it again.
    if (m_audio->isPlaying() || m_didFinishNaturally)
        return;
    const double target = playheadFor(at);
    if (std::abs(m_audio->currentTime() - target) > 0.14)
        m_audio->seek(target);
    m_audio->play();
}

double VideoStudioAudio::currentTime() const {
    return hasPlayer() ? m_audio->currentTime() : 0;
}

double VideoStudioAudio::duration() const {
    return hasPlayer() ? m_audio->duration() : 0;
}

void VideoStudioAudio::pause() {
    if (hasPlayer())
        m_audio->pause();
}

void VideoStudioAudio::setRate(double speed) {
    if (hasPlayer())
        m_audio->setRate(speed);
}

void VideoStudioAudio::setMuted(bool muted) {
    if (hasPlayer())
        m_audio->setVolume(muted ? 0 : 1);
}

void VideoStudioAudio::moveTo(double time, double speed, bool muted, bool play) {
    if (!hasPlayer())
        return;
    m_didFinishNaturally = false;
    m_audio->seek(playheadFor(time));
    m_audio->setRate(speed);
    m_audio->setVolume(muted ? 0 : 1);
    if (play)
        m_audio->play();
    else
        m_audio->pause();
}

void VideoStudioAudio::changed() const {
    if (m_onChange)
        m_onChange();
}

} // namespace qb
