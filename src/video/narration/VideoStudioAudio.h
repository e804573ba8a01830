#pragma once

#include "platform/DataFolder.h"
#include "video/player/RecordedNarration.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace qb {

class AudioPlayer;
class HttpClient;
class MainQueue;
class MediaStore;
class WorkQueue;
struct MediaEvent;

// What recorded narration works with.
struct StudioAudioServices {
    std::shared_ptr<MediaStore> media;          // serves the MP3 to the page
    std::shared_ptr<HttpClient> http;           // fetches recordings
    std::optional<std::filesystem::path> cache; // where recordings are kept; none: not kept

    // libcurl (10 s without data, 18 s in all) and the cache in the caches folder.
    static StudioAudioServices system(std::shared_ptr<MediaStore> media,
                                      const EnvironmentLookup& environment = processEnvironment);
};

// A video's recorded narration, when one exists: found in the cache or downloaded from the
// backend's public storage (both files at once, on a worker), then played through the page's
// audio element in step with the video clock. Every failure is silent: the state becomes
// unavailable and the player narrates by speech. A download that arrives for a key no longer
// loaded changes nothing; a recording that fails to play is no finish, and a cached one that
// fails is deleted.
//
// Main thread only. Results and the audio element's reports reach it on the main queue and do
// nothing once it is gone.
class VideoStudioAudio final : public RecordedNarration {
public:
    VideoStudioAudio(StudioAudioServices services, MainQueue& queue);
    ~VideoStudioAudio() override;
    VideoStudioAudio(const VideoStudioAudio&) = delete;
    VideoStudioAudio& operator=(const VideoStudioAudio&) = delete;

    void prepare(const std::string& audioKey, const std::string& backendUrl) override;
    void ensurePlaying(double at, double speed, bool muted) override;
    void stopAndCancel() override;

    StudioAudioState state() const override { return m_state; }
    std::shared_ptr<const VideoAudioTimeline> timeline() const override { return m_timeline; }
    bool didFinishNaturally() const override { return m_didFinishNaturally; }

    bool hasPlayer() const override { return !m_mediaPath.empty(); }
    double currentTime() const override;
    double duration() const override;
    void pause() override;
    void setRate(double speed) override;
    void setMuted(bool muted) override;
    void moveTo(double time, double speed, bool muted, bool play) override;

    void setOnChange(std::function<void()> onChange) override { m_onChange = std::move(onChange); }
    std::shared_ptr<AudioPlayer> audio() const override { return m_audio; }

    const std::string& loadedKey() const { return m_loadedKey; }

private:
    struct Download;

    // Plays the recording held at a media path with its timeline; `cached` when it came from
    // the cache (a failure to play then deletes it there).
    void becomeReady(std::string mediaPath, std::shared_ptr<const VideoAudioTimeline> timeline,
                     bool cached);
    void downloaded(const std::string& key, std::optional<Download> result);
    void heard(const MediaEvent& event);
    void unload();
    // Where the playhead goes for `time`: within the recording once its length is known.
    double playheadFor(double time) const;
    void changed() const;

    StudioAudioServices m_services;
    MainQueue& m_queue;
    std::shared_ptr<AudioPlayer> m_audio;
    StudioAudioState m_state = StudioAudioState::idle;
    std::shared_ptr<const VideoAudioTimeline> m_timeline;
    bool m_didFinishNaturally = false;
    std::string m_loadedKey;
    std::string m_mediaPath;
    bool m_fromCache = false;
    std::optional<std::stop_source> m_loadTask;
    std::function<void()> m_onChange;
    // Results and reports hold this weakly.
    std::shared_ptr<VideoStudioAudio*> m_self;
    // Last: it stops and joins its worker before the rest goes.
    std::unique_ptr<WorkQueue> m_worker;
};

} // namespace qb
