#include "video/narration/VideoNarrator.h"

#include "core/content/Trim.h"
#include "platform/MainQueue.h"
#include "platform/Utf16Positions.h"
#include "platform/speech/SpeechRate.h"
#include "platform/speech/UtterancePlayer.h"
#include "video/narration/CzechVoice.h"

#include <algorithm>
#include <cmath>

namespace qb {

namespace {

constexpr double kSilenceAfterCue = 0.08;

} // namespace

VideoNarrator::VideoNarrator(std::shared_ptr<SpeechSynthesizer> synthesizer,
                             std::shared_ptr<MediaStore> media, MainQueue& queue)
    : m_synthesizer(std::move(synthesizer)), m_queue(queue),
      m_player(std::make_unique<UtterancePlayer>(m_synthesizer, std::move(media), queue)),
      m_self(std::make_shared<VideoNarrator*>(this)) {
    // The player reports on the main queue; each report acts only while this narrator lives.
    const auto weakly = [weak = std::weak_ptr<VideoNarrator*>(m_self)](auto act) {
        return [weak, act](auto... args) {
            if (auto self = weak.lock())
                act(**self, args...);
        };
    };
    m_player->setEvents({
        weakly([](VideoNarrator& n, UtteranceId id, TextRange word) { n.heardWord(id, word); }),
        weakly([](VideoNarrator& n, UtteranceId id) { n.heardEnd(id); }),
        weakly([](VideoNarrator& n, UtteranceId id) { n.heardStop(id); }),
        weakly([](VideoNarrator& n, UtteranceId id, SpeechError) { n.heardStop(id); }),
    });
}

VideoNarrator::~VideoNarrator() {
    m_self.reset();
    m_player->setEvents({});
    m_player->stop();
}

std::shared_ptr<AudioPlayer> VideoNarrator::audio() const {
    return m_player->audio();
}

double VideoNarrator::rateFor(double speed) {
    constexpr double slowest = static_cast<double>(slowestWordsPerMinute) / normalWordsPerMinute;
    constexpr double fastest = static_cast<double>(fastestWordsPerMinute) / normalWordsPerMinute;
    if (!std::isfinite(speed))
        speed = 1;
    return std::clamp((speed - 1) * 0.42 + 0.94, slowest, fastest);
}

std::string VideoNarrator::spokenText(std::string_view text) {
    static constexpr std::string_view kPauses[] = {"\u2192", "\u2194", "\u00B7", "\u2013",
                                                   "\u2014"};
    std::string spoken(text);
    for (auto mark : kPauses)
        for (auto at = spoken.find(mark); at != std::string::npos; at = spoken.find(mark, at + 1))
            spoken.replace(at, mark.size(), ",");
    return spoken;
}

const std::optional<SpeechVoice>& VideoNarrator::voice() {
    if (!m_voice)
        m_voice = bestCzechVoice(m_synthesizer->voices());
    return *m_voice;
}

void VideoNarrator::speakIfNeeded(std::string_view cueKey, std::string_view text, double speed) {
    const std::string_view trimmed = trimWhitespace(text);
    if (trimmed.empty() || cueKey == m_lastCueKey)
        return;
    m_lastCueKey = cueKey;
    m_finishedCueKey.clear();
    m_finishedAt.reset();
    m_spokenCharIndex = 0;

    SpeechRequest request;
    request.text = spokenText(trimmed);
    request.language = "cs-CZ";
    if (const auto& chosen = voice())
        request.voice = chosen->identifier;
    request.rate = rateFor(speed);
    request.trailingSilence = kSilenceAfterCue;
    m_activeLength = utf16Length(request.text);
    // Speaking a new cue cuts the one before off at once, without a report.
    m_activeUtterance = m_player->speak(std::move(request));
    m_speaking = true;
}

void VideoNarrator::stop(bool resetCue) {
    m_activeUtterance.reset();
    m_player->stop();
    m_speaking = false;
    m_spokenCharIndex = 0;
    m_finishedCueKey.clear();
    m_finishedAt.reset();
    if (resetCue)
        m_lastCueKey.clear();
}

void VideoNarrator::heardWord(UtteranceId id, TextRange word) {
    if (m_activeUtterance != id)
        return;
    m_spokenCharIndex = static_cast<std::int64_t>(word.end());
    changed();
}

void VideoNarrator::heardEnd(UtteranceId id) {
    if (m_activeUtterance != id)
        return;
    m_speaking = false;
    m_spokenCharIndex = static_cast<std::int64_t>(m_activeLength);
    m_finishedCueKey = m_lastCueKey;
    m_finishedAt = m_queue.now();
    changed();
}

void VideoNarrator::heardStop(UtteranceId id) {
    if (m_activeUtterance != id)
        return;
    m_speaking = false;
    changed();
}

void VideoNarrator::changed() const {
    if (m_onChange)
        m_onChange();
}

} // namespace qb
