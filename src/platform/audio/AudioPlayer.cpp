#include "platform/audio/AudioPlayer.h"

#include "platform/MainQueue.h"

#include <algorithm>
#include <cmath>

namespace qb {

AudioPlayer::AudioPlayer(const MainQueue& clock) : m_clock(clock) {
}

void AudioPlayer::setListener(std::function<void(const MediaEvent&)> listener) {
    m_listener = std::move(listener);
}

std::uint64_t AudioPlayer::issue() {
    return ++m_element.command;
}

void AudioPlayer::load(std::string source) {
    m_element.source = std::move(source);
    m_element.playing = false;
    m_element.seek.reset();
    m_sourceCommand = issue();
    m_position = 0;
    m_duration = 0;
    m_pagePlaying = false;
    m_ended = false;
    m_failure.clear();
}

void AudioPlayer::play() {
    if (m_element.source.empty())
        return;
    m_element.playing = true;
    m_ended = false;
    m_failure.clear();
    m_playCommand = issue();
}

void AudioPlayer::pause() {
    m_position = currentTime();
    m_positionAt = m_clock.now();
    m_element.playing = false;
    issue();
}

void AudioPlayer::seek(double seconds) {
    if (!std::isfinite(seconds))
        return;
    seconds = std::max(0.0, seconds);
    if (m_duration > 0)
        seconds = std::min(seconds, m_duration);
    m_element.seek = seconds;
    m_element.seekCommand = issue();
    m_position = seconds;
    m_positionAt = m_clock.now();
    m_ended = false;
}

void AudioPlayer::setRate(double rate) {
    m_position = currentTime();
    m_positionAt = m_clock.now();
    m_element.rate = std::isfinite(rate) ? std::clamp(rate, 0.25, 4.0) : 1.0;
}

void AudioPlayer::setVolume(double volume) {
    m_element.volume = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 1.0;
}

double AudioPlayer::currentTime() const {
    if (!m_element.playing || !m_pagePlaying)
        return m_position;
    std::chrono::duration<double> const since = m_clock.now() - m_positionAt;
    double const at = m_position + std::max(0.0, since.count()) * m_element.rate;
    return m_duration > 0 ? std::min(at, m_duration) : at;
}

void AudioPlayer::receive(const MediaEvent& event) {
    using Kind = MediaEvent::Kind;
    if (event.command < m_sourceCommand || m_element.source.empty())
        return;
    // Only a report made after the page took the latest request says where the media is and
    // whether it plays now.
    bool const current = event.command >= m_element.command;
    switch (event.kind) {
    case Kind::loaded:
        break;
    case Kind::position:
    case Kind::playing:
    case Kind::paused:
        if (!current)
            return;
        // A pause the player did not ask for (a media key) is told to the listener but asks
        // for nothing: only the end, an error or the player's own calls stop it.
        m_pagePlaying = event.kind == Kind::paused    ? false
                        : event.kind == Kind::playing ? true
                                                      : m_pagePlaying;
        break;
    case Kind::ended:
        // A pause asked for since does not undo the end; a play or seek asked for since does.
        if (event.command < std::max(m_playCommand, m_element.seekCommand))
            return;
        m_pagePlaying = false;
        m_element.playing = false;
        m_ended = true;
        break;
    case Kind::error:
        m_pagePlaying = false;
        m_element.playing = false;
        m_failure = event.message.empty() ? "error" : event.message;
        break;
    }
    if (event.duration > 0 && std::isfinite(event.duration))
        m_duration = event.duration;
    if (event.kind != Kind::loaded && event.kind != Kind::error && std::isfinite(event.position)) {
        m_position = std::max(0.0, event.position);
        m_positionAt = m_clock.now();
    }
    if (m_listener)
        m_listener(event);
}

} // namespace qb
