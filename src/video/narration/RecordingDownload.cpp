#include "video/narration/RecordingDownload.h"

#include "account/BackendAddress.h"
#include "core/content/Trim.h"
#include "platform/HttpClient.h"
#include "video/narration/RecordingCache.h"

#include <thread>

namespace qb {

namespace {

std::optional<std::string> fetchBody(HttpClient& http, const std::string& url, std::uintmax_t limit,
                                     std::stop_token stop) {
    HttpRequest request;
    request.url = url;
    request.followRedirects = false;
    const auto outcome = http.perform(request, stop);
    const auto* response = std::get_if<HttpResponse>(&outcome);
    if (!response || response->status != 200 || response->body.size() > limit)
        return std::nullopt;
    return response->body;
}

} // namespace

std::optional<RecordingAddresses> recordingAddresses(std::string_view backendUrl,
                                                     std::string_view audioKey) {
    std::string_view base = trimWhitespace(backendUrl);
    while (!base.empty() && base.front() == '/')
        base.remove_prefix(1);
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    if (base.empty() || !isAudioKey(audioKey))
        return std::nullopt;
    const std::string stem =
        std::string(base) + "/storage/v1/object/public/video-audio/v1/" + std::string(audioKey);
    RecordingAddresses addresses{stem + ".json", stem + ".mp3"};
    if (!isPermittedBackendUrl(addresses.timeline) || !isPermittedBackendUrl(addresses.audio))
        return std::nullopt;
    return addresses;
}

std::optional<DownloadedRecording>
downloadRecording(HttpClient& http, const RecordingAddresses& addresses, std::stop_token stop) {
    // The MP3 on a thread of its own while this one fetches the timeline.
    std::optional<std::string> audio;
    std::jthread audioFetch([&http, &addresses, &audio, stop] {
        audio = fetchBody(http, addresses.audio, RecordingCache::maxAudioBytes, stop);
    });
    auto timelineBytes =
        fetchBody(http, addresses.timeline, RecordingCache::maxTimelineBytes, stop);
    audioFetch.join();
    if (stop.stop_requested() || !timelineBytes || !audio || !looksLikeMp3(*audio))
        return std::nullopt;
    auto timeline = VideoAudioTimeline::parse(*timelineBytes);
    if (!timeline)
        return std::nullopt;
    return DownloadedRecording{std::move(*timelineBytes), std::move(*timeline), std::move(*audio)};
}

} // namespace qb
