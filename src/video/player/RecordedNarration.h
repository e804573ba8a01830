#pragma once

#include "video/VideoAudioTimeline.h"

#include <functional>
#include <memory>
#include <string>

namespace qb {

class AudioPlayer;

// Where a video's recorded narration stands: nothing asked yet, downloading, ready to play,
// or not to be had (the player then narrates by speech synthesis).
enum class StudioAudioState { idle, loading, ready, unavailable };

// A recorded narration as the video player drives it: found by its audio key, then played in
// step with the video clock. Main thread only. What it reports also changes by itself (a
// finished download, the end of the recording, a media error), on the main queue; it then
// calls its change callback. Changes the player's own calls make call nothing.
class RecordedNarration {
public:
    virtual ~RecordedNarration() = default;

    // Makes the recording of `audioKey` ready, from the cache or by a download from the
    // backend at `backendUrl`; asking again for the key that is ready or loading does nothing.
    virtual void prepare(const std::string& audioKey, const std::string& backendUrl) = 0;
    // Keeps the recording playing at `speed` and volume (0 when muted): when it stands, starts
    // it, first moving it to `at` when it is more than 0.14 s away. A recording that ended by
    // itself is never started again here; moveTo does that.
    virtual void ensurePlaying(double at, double speed, bool muted) = 0;
    // Stops and forgets the recording and any download; the state becomes idle.
    virtual void stopAndCancel() = 0;

    virtual StudioAudioState state() const = 0;
    // The ready recording's timeline; shared, so that it can be compared by identity.
    virtual std::shared_ptr<const VideoAudioTimeline> timeline() const = 0;
    // The recording played to its end by itself.
    virtual bool didFinishNaturally() const = 0;

    // The loaded recording, while there is one; without one these read 0 and change nothing.
    virtual bool hasPlayer() const = 0;
    virtual double currentTime() const = 0;
    virtual double duration() const = 0;
    virtual void pause() = 0;
    virtual void setRate(double speed) = 0;
    virtual void setMuted(bool muted) = 0;
    // Clears `didFinishNaturally`, moves the playhead to `time` (kept within 0 and 0.02 s
    // before the end), sets speed and volume, then plays or pauses.
    virtual void moveTo(double time, double speed, bool muted, bool play) = 0;

    virtual void setOnChange(std::function<void()> onChange) = 0;

    // The page's audio element it plays through, for the view to show with the ui layer's
    // audio node; none where nothing is heard (in tests).
    virtual std::shared_ptr<AudioPlayer> audio() const = 0;
};

} // namespace qb
