#pragma once

#include "video/VideoAudioTimeline.h"

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace qb {

class HttpClient;

// Where a recorded narration lies on the backend's public storage.
struct RecordingAddresses {
    std::string timeline;
    std::string audio;
};

// The two addresses of a key's recording under a backend address (trimmed, without slashes at
// either end). None for a blank address, a key that is not one, or an address that is not
// https (plain http only to this machine).
std::optional<RecordingAddresses> recordingAddresses(std::string_view backendUrl,
                                                     std::string_view audioKey);

struct DownloadedRecording {
    std::string timelineBytes;
    VideoAudioTimeline timeline;
    std::string audio;
};

// Fetches both files at once, without following redirects. None unless both answer 200, the
// timeline is at most 1 MiB and reads, and the MP3 is at most 16 MiB and looks like one; also
// none once `stop` is requested.
std::optional<DownloadedRecording>
downloadRecording(HttpClient& http, const RecordingAddresses& addresses, std::stop_token stop = {});

} // namespace qb
